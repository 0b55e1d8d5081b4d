-- Tables of the unit registry: units and sub-units, their experts, the high-tech fields.

-- The units (unitlevel "1") and sub-units (unitlevel "2") that records belong to.
CREATE TABLE unit (
    item_124_1       char(100),
    unitintroduce    long varchar,
    advantage        long varchar,
    chiefexpertintro long varchar,
    item_37          char(100),
    item_38          char(6),
    item_39          char(30),
    item_40          char(30),
    item_41          char(20),
    item_41_2        char(30),
    item_61          char(80),
    item_64          char(3),
    item_9           char(140),
    item_15          char(100),
    item_420         char(20),
    unitcode         char(10) NOT NULL,
    unitlevel        char(1),
    endlevel         numeric(1,0),
    item_62          char(10),
    item_163         char(4),
    item_60          char(100),
    item_41_3        char(2),
    upunitcode       char(10),
    item_124_2       char(100),
    item_15_1        char(100),
    studydirection   long varchar,
    PRIMARY KEY (unitcode)
);
-- The import finds a registered unit by its trimmed name.
CREATE INDEX unit_name ON unit (trim(item_9));

-- The experts (discipline leaders, technical experts) of each unit, numbered by item_187.
CREATE TABLE unitexpert (
    unitcode   char(10) NOT NULL,
    item_187   integer NOT NULL,
    item_180   char(20),
    item_181   char(1),
    item_182   char(14),
    item_124_1 char(4),
    item_186   char(160),
    PRIMARY KEY (unitcode, item_187)
);

-- The high-tech fields, a tree of two levels; dm1 names the level-1 parent of a level-2 field.
CREATE TABLE gxjs (
    xxdm     char(11) NOT NULL,
    xxmc     char(80),
    level    char(1),
    endlevel numeric(1,0),
    dm1      char(11),
    PRIMARY KEY (xxdm)
);
