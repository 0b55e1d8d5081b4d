-- Tables of the record list: required fields and the organisations a record may be entered for.

-- Required columns per form: checked in ascending xh, reported by their display name fdmc.
CREATE TABLE cgbtb (
    dwname char(40) NOT NULL,
    fddm   char(40) NOT NULL,
    fdmc   char(40),
    xh     integer,
    PRIMARY KEY (dwname, fddm)
);

-- Working table of the record window: the own organisation and the units entered here.
CREATE TABLE userlist_lr (
    unit_code char(3),
    unit_name char(150)
);
