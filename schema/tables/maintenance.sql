-- Tables of the second-level plan classes, kept by the system maintenance.

-- The second-level classes of each plan (project source item_126), coded item_41_1.
CREATE TABLE dfjhzdxx (
    item_126  char(2) NOT NULL,
    item_41_1 char(20) NOT NULL,
    xxmc      char(100),
    PRIMARY KEY (item_126, item_41_1)
);

-- Code lists of the national plans; the rows of list "item_41_1" copy the plan classes.
CREATE TABLE ktly_gjjh (
    zddm char(12) NOT NULL,
    xxdm char(20) NOT NULL,
    xxmc char(100),
    PRIMARY KEY (zddm, xxdm)
);
