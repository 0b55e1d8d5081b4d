-- The high-tech fields as the records code them (the overview form's list of high-tech fields),
-- as the first level of the high-tech field tree. No second level is shipped, so every field is
-- a last-level node (endlevel 0).

INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('01', '电子信息', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('02', '软件', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('03', '航空航天', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('04', '光机电一体化', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('05', '生物医药与医疗器械', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('06', '新材料', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('07', '新能源与节能', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('08', '环境保护', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('09', '地球、空间与海洋', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('10', '核应用技术', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('11', '现代农业', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('12', '先进制造', '1', 0, NULL);
INSERT INTO gxjs (xxdm, xxmc, level, endlevel, dm1) VALUES ('13', '现代交通', '1', 0, NULL);
