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

-- The record list. The system's documents give no rows for it; the two columns the grid itself
-- requires are its required fields: the achievement's name and its first completing unit.
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemomain', 'item_3', '成果名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemomain', 'item_9', '第一完成单位名称', 2);
