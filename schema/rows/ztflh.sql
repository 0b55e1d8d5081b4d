-- The 22 basic classes of the published Chinese Library Classification (中国图书馆分类法, fifth
-- edition), the first level of the library classification. The lower levels are not shipped, so
-- every node is a last-level node (endlevel 0); the code-table import brings the full tree.

INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'A', '马克思主义、列宁主义、毛泽东思想、邓小平理论', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'B', '哲学、宗教', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'C', '社会科学总论', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'D', '政治、法律', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'E', '军事', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'F', '经济', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'G', '文化、科学、教育、体育', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'H', '语言、文字', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'I', '文学', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'J', '艺术', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'K', '历史、地理', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'N', '自然科学总论', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'O', '数理科学和化学', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'P', '天文学、地球科学', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'Q', '生物科学', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'R', '医药、卫生', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'S', '农业科学', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'T', '工业技术', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'U', '交通运输', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'V', '航空、航天', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'X', '环境科学、安全科学', NULL, NULL, NULL, 0);
INSERT INTO ztflh (level, xxdm, xxmc, dm1, dm2, dm3, endlevel) VALUES ('1', 'Z', '综合性图书', NULL, NULL, NULL, 0);
