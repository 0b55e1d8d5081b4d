-- Provinces, autonomous regions and municipalities after the national standard GB/T 2260
-- (codes of the administrative divisions). A province code here is the first three digits of
-- the division's six-digit code (110000 gives "110"), so that it has the three characters of
-- an organisation code.

INSERT INTO province (province_id, province_name) VALUES ('110', '北京市');
INSERT INTO province (province_id, province_name) VALUES ('120', '天津市');
INSERT INTO province (province_id, province_name) VALUES ('130', '河北省');
INSERT INTO province (province_id, province_name) VALUES ('140', '山西省');
INSERT INTO province (province_id, province_name) VALUES ('150', '内蒙古自治区');
INSERT INTO province (province_id, province_name) VALUES ('210', '辽宁省');
INSERT INTO province (province_id, province_name) VALUES ('220', '吉林省');
INSERT INTO province (province_id, province_name) VALUES ('230', '黑龙江省');
INSERT INTO province (province_id, province_name) VALUES ('310', '上海市');
INSERT INTO province (province_id, province_name) VALUES ('320', '江苏省');
INSERT INTO province (province_id, province_name) VALUES ('330', '浙江省');
INSERT INTO province (province_id, province_name) VALUES ('340', '安徽省');
INSERT INTO province (province_id, province_name) VALUES ('350', '福建省');
INSERT INTO province (province_id, province_name) VALUES ('360', '江西省');
INSERT INTO province (province_id, province_name) VALUES ('370', '山东省');
INSERT INTO province (province_id, province_name) VALUES ('410', '河南省');
INSERT INTO province (province_id, province_name) VALUES ('420', '湖北省');
INSERT INTO province (province_id, province_name) VALUES ('430', '湖南省');
INSERT INTO province (province_id, province_name) VALUES ('440', '广东省');
INSERT INTO province (province_id, province_name) VALUES ('450', '广西壮族自治区');
INSERT INTO province (province_id, province_name) VALUES ('460', '海南省');
INSERT INTO province (province_id, province_name) VALUES ('500', '重庆市');
INSERT INTO province (province_id, province_name) VALUES ('510', '四川省');
INSERT INTO province (province_id, province_name) VALUES ('520', '贵州省');
INSERT INTO province (province_id, province_name) VALUES ('530', '云南省');
INSERT INTO province (province_id, province_name) VALUES ('540', '西藏自治区');
INSERT INTO province (province_id, province_name) VALUES ('610', '陕西省');
INSERT INTO province (province_id, province_name) VALUES ('620', '甘肃省');
INSERT INTO province (province_id, province_name) VALUES ('630', '青海省');
INSERT INTO province (province_id, province_name) VALUES ('640', '宁夏回族自治区');
INSERT INTO province (province_id, province_name) VALUES ('650', '新疆维吾尔自治区');
INSERT INTO province (province_id, province_name) VALUES ('710', '台湾省');
INSERT INTO province (province_id, province_name) VALUES ('810', '香港特别行政区');
INSERT INTO province (province_id, province_name) VALUES ('820', '澳门特别行政区');
