-- The field catalogue of the cross-tabulation (统计主栏、宾栏). The system's documents give no
-- catalogue: these are the least that reach every way of counting: plain coded fields, a
-- multi-choice field (item_125), the three field groups (item_62 with item_41_3 and item_163;
-- item_126 with item_140; item_126_n, which names the group of item_126 and gjkjjh), one field
-- for each other value list, the completing persons' sex, age, title and education, and two
-- numeric fields ("sl"), whose items in tjzdxx name amount columns of vemo. Captions follow
-- the tags of the query workbench's column catalogue. tjid offers each row in both lists.
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_2', '成果水平', 1, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_16', '成果所处阶段', 2, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_125', '成果应用行业', 3, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_62', '完成单位性质', 4, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_126', '课题来源', 5, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_126_n', '课题来源（国家科技计划）', 6, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_dqdm', '登记单位', 7, 'd_cdxx_dqdm', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_15', '学科分类', 8, 'd_cdxx_xkfl', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_41_3', '企业经济类型', 9, 'd_dwsx_qyjjlx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_41_1', '课题来源二级分类', 10, 'd_ktly_gjjh', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('gjkjjh', '国家科技计划', 11, 'd_ktly_gjjh_new', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_181', '研制人性别', 12, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_182', '研制人年龄', 13, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_183', '研制人技术职称', 14, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('item_184', '研制人文化程度', 15, 'd_tjcdxx', '12');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('sl_jftr', '经费投入', 16, 'd_tjcdxx', '1');
INSERT INTO zbmc (zddm, zbmc, sort, dwname, tjid) VALUES ('sl_jjxy', '经济效益', 17, 'd_tjcdxx', '1');
