-- Required fields of the two registration forms. The system's documents leave the choice to this
-- table; these are the least that makes sense: a registration needs its name, its type and its
-- code (the key of the row; a completing unit's code "." is set before the check), and a
-- subordinate unit its code (the key) and its name. Checked in the order of the forms' fields.

INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userid', 'unit_name', '单位名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userid', 'unit_level', '单位类型', 2);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userid', 'unit_code', '单位代码', 3);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userlist', 'unit_code', '下属单位代码', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userlist', 'unit_name', '下属单位名称', 2);

-- The expert list of a unit. The system's documents leave its rows to this table; an expert
-- without a name is no expert, so the name is the one required field.
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitexpert', 'item_180', '姓名', 1);

-- The first completing unit of an applied-technology record: the unit's name, which its form
-- shows first. The system's documents give no required fields for the other section forms, so
-- they have none here (and the soft-science first-unit form cannot even reach item_9).
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_dywcdw', 'item_9', '单位名称', 1);
