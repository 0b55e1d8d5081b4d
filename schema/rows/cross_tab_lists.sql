-- The value lists of the cross-tabulation that read their own tables.

-- dwsx_qyjjlx (d_dwsx_qyjjlx): the enterprise types of item_41_3, copied from zdxx.
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '01', '国有企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '02', '集体企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '03', '股份合作企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '04', '联营企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '05', '有限责任公司');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '06', '股份有限公司');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '07', '私营企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '08', '个体经营');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '09', '港、澳、台商投资企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '10', '外商投资企业');
INSERT INTO dwsx_qyjjlx (zddm, xxdm, xxmc) VALUES ('item_41_3', '11', '其他企业');

-- ktly_gjjh_new (d_ktly_gjjh_new): the national S&T plans of gjkjjh (zdxx) as the field gjkjjh
-- counts them: under the national plans of item_126, "01" + the plan's code.
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0101', '科技重大专项');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0102', '自然科学基金');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0103', '重点基础研究发展计划（973计划）');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0104', '高技术研究发展计划（863计划）');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0105', '科技支撑计划');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0106', '科技基础条件平台');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0107', '星火计划');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0108', '火炬计划');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0109', '国家重点新产品计划');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0110', '国家软科学研究计划');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0111', '国际科技合作专项');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0112', '国家重点实验室');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0113', '国家工程技术研究中心');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0114', '科技型中小企业技术创新基金');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0115', '重大科学仪器设备开发专项');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0116', '科技基础性工作专项');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0117', '国家野外科学研究观测台站');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0118', '农业科技成果转化资金');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0119', '科技富民强县专项行动计划');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0120', '科研院所技术开发研究专项资金');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0121', '国际热核聚变实验堆（ITER）计划专项');
INSERT INTO ktly_gjjh_new (zddm, xxdm, xxmc) VALUES ('gjkjjh', '0199', '其他国家科技计划');

-- ktly_gjjh (d_ktly_gjjh): the code list of the national plans, the codes of gjkjjh (zdxx). Its
-- rows of item_41_1, the plan classes, are rebuilt by the plan-class editor and not shipped.
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '01', '科技重大专项');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '02', '自然科学基金');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '03', '重点基础研究发展计划（973计划）');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '04', '高技术研究发展计划（863计划）');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '05', '科技支撑计划');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '06', '科技基础条件平台');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '07', '星火计划');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '08', '火炬计划');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '09', '国家重点新产品计划');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '10', '国家软科学研究计划');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '11', '国际科技合作专项');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '12', '国家重点实验室');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '13', '国家工程技术研究中心');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '14', '科技型中小企业技术创新基金');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '15', '重大科学仪器设备开发专项');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '16', '科技基础性工作专项');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '17', '国家野外科学研究观测台站');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '18', '农业科技成果转化资金');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '19', '科技富民强县专项行动计划');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '20', '科研院所技术开发研究专项资金');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '21', '国际热核聚变实验堆（ITER）计划专项');
INSERT INTO ktly_gjjh (zddm, xxdm, xxmc) VALUES ('gjkjjh', '99', '其他国家科技计划');
