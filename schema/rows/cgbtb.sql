-- Required fields of the two registration forms. The system's documents leave the choice to this
-- table; these are the least that makes sense: a registration needs its name, its type and its
-- code (the key of the row; a completing unit's code "." is set before the check), and a
-- subordinate unit its code (the key) and its name. Checked in the order of the forms' fields.

-- The detail forms of units and sub-units share the list "d_unitdetail". The system's documents
-- leave its rows to this table; these are the fields whose captions the sub-unit form draws in
-- dark red, its own mark of required fields (the unit's name, also dark red, is always filled
-- by the unit lists), and both forms hold every one of them.
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'item_37', '详细通讯地址', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'item_38', '邮政编码', 2);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'item_39', '电话（含区号）', 3);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'item_40', '传真（含区号）', 4);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'item_41', '联系部门', 5);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'item_41_2', '联系部门电话', 6);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitdetail', 'unitintroduce', '单位简介', 7);

INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userid', 'unit_name', '单位名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userid', 'unit_level', '单位类型', 2);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userid', 'unit_code', '单位代码', 3);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userlist', 'unit_code', '下属单位代码', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_userlist', 'unit_name', '下属单位名称', 2);

-- The expert list of a unit. The system's documents leave its rows to this table; an expert
-- without a name is no expert, so the name is the one required field.
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_unitexpert', 'item_180', '姓名', 1);

-- The overview forms (d_vemo_cggk, d_vemo_cggk_jcll) ship no rows: their date parts and texts are
-- not required unless an installation lists them here.

-- The first completing unit of an applied-technology record: the unit's name, which its form
-- shows first. The system's documents give no required fields for the other section forms, so
-- they have none here (and the soft-science first-unit form cannot even reach item_9).
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_dywcdw', 'item_9', '单位名称', 1);

-- The record list. The system's documents give no rows for it; the two columns the grid itself
-- requires are its required fields: the achievement's name and its first completing unit.
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemomain', 'item_3', '成果名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemomain', 'item_9', '第一完成单位名称', 2);

-- The four lists of the multi-row editor. The system's documents leave their rows to this
-- table; the column that names a row is required, under the form's own name (the save, and
-- the close of a one-person list) and under the form's name followed by " %" (the check
-- before a row is added).
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_zyyzry', 'item_180', '姓名', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_zyyzry %', 'item_180', '姓名', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_jdwyhmd', 'item_192', '姓名', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_jdwyhmd %', 'item_192', '姓名', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_hzwcdw', 'item_170', '单位名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_hzwcdw %', 'item_170', '单位名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_zlqk', 'patent_name', '专利名称', 1);
INSERT INTO cgbtb (dwname, fddm, fdmc, xh) VALUES ('d_vemo_zlqk %', 'patent_name', '专利名称', 1);
