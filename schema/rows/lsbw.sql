-- Superior departments (隶属关系 of the registration form) after the national standard
-- GB/T 4657-2021, codes of the central party and state organs, people's organisations and
-- other organisations (中央党政机关、人民团体及其他机构代码): three digits, the first the
-- kind of organ (1 the National People's Congress, the Political Consultative Conference and
-- the judicial organs, 2 the organs of the Party's Central Committee, 3 the departments of the
-- State Council, ...), the other two its number. The standard's full table could not be
-- confirmed here, so only the codes that its public description names are shipped; the
-- code-table update replaces the list with the complete one.

INSERT INTO lsbw (bwdm, bwmc) VALUES ('101', '全国人民代表大会常务委员会办公厅');
INSERT INTO lsbw (bwdm, bwmc) VALUES ('222', '中央纪律检查委员会');
INSERT INTO lsbw (bwdm, bwmc) VALUES ('255', '中央网络安全和信息化委员会办公室');
INSERT INTO lsbw (bwdm, bwmc) VALUES ('301', '外交部');
INSERT INTO lsbw (bwdm, bwmc) VALUES ('486', '国家乡村振兴局');
