-- Value codes of the cross-tabulation's fields (list d_tjcdxx), in the order of xh. The plain
-- lists copy the shipped code lists of zdxx (same codes, names and order). The groups add their
-- composite codes: item_62 the enterprise types of item_41_3 as "3" + code and the
-- high-tech marks "300" and "000" of item_163; item_126 the national plan classes of item_140
-- as "01" + code (1 863 plan, 6 platform, 7 support plan: the classes the record conversion
-- maps to gjkjjh 04, 06 and 05); item_126_n the national S&T plans of gjkjjh as "01" + code.
-- The person classes: age classes 1 to 6 and the technical titles, "1a" to "1c" the titles
-- that a stored a, b or c stands for. The numeric fields list amount columns of vemo.

-- item_2: level of the achievement (zdxx)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_2', '1', '国际领先', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_2', '2', '国际先进', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_2', '3', '国内领先', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_2', '4', '国内先进', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_2', '5', '国内一般', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_2', '6', '未评价', 6);

-- item_16: stage of the achievement (zdxx)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_16', '1', '初期阶段', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_16', '2', '中期阶段', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_16', '3', '成熟应用阶段', 3);

-- item_125: application industries (zdxx)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '01', '农、林、牧、渔业', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '02', '采矿业', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '03', '制造业', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '04', '电力、热力、燃气及水生产和供应业', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '05', '建筑业', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '07', '交通运输、仓储和邮政业', 6);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '08', '批发和零售业', 7);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '09', '金融业', 8);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '10', '房地产业', 9);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '20', '信息传输、软件和信息技术服务业', 10);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '21', '住宿和餐饮业', 11);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '22', '租赁和商务服务业', 12);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '23', '科学研究和技术服务业', 13);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '24', '水利、环境和公共设施管理业', 14);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '25', '居民服务、修理和其他服务业', 15);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '26', '教育', 16);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '27', '卫生和社会工作', 17);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '28', '文化、体育和娱乐业', 18);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '29', '公共管理、社会保障和社会组织', 19);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_125', '30', '国际组织', 20);

-- item_62: nature of the first unit (zdxx), enterprise types, high-tech marks
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '1', '独立科研机构', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '2', '大专院校', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '3', '企业', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '4', '医疗机构', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '9', '其他', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '301', '企业：国有企业', 6);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '302', '企业：集体企业', 7);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '303', '企业：股份合作企业', 8);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '304', '企业：联营企业', 9);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '305', '企业：有限责任公司', 10);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '306', '企业：股份有限公司', 11);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '307', '企业：私营企业', 12);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '308', '企业：个体经营', 13);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '309', '企业：港、澳、台商投资企业', 14);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '310', '企业：外商投资企业', 15);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '311', '企业：其他企业', 16);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '300', '高新技术企业', 17);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_62', '000', '非高新技术企业', 18);

-- item_126: project sources (zdxx), the national plan classes of item_140 under 01
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '01', '国家计划', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '011', '国家计划：高技术研究发展计划（863计划）', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '016', '国家计划：科技基础条件平台', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '017', '国家计划：科技支撑计划', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '02', '部门计划', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '03', '地方计划', 6);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '05', '部门基金', 7);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '06', '地方基金', 8);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '07', '国际合作', 9);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '08', '横向委托', 10);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '09', '民间基金', 11);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '10', '自选', 12);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126', '19', '其他', 13);

-- item_126_n: project sources (zdxx), the national S&T plans of gjkjjh (zdxx) under 01
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '01', '国家计划', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0101', '国家计划：科技重大专项', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0102', '国家计划：自然科学基金', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0103', '国家计划：重点基础研究发展计划（973计划）', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0104', '国家计划：高技术研究发展计划（863计划）', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0105', '国家计划：科技支撑计划', 6);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0106', '国家计划：科技基础条件平台', 7);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0107', '国家计划：星火计划', 8);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0108', '国家计划：火炬计划', 9);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0109', '国家计划：国家重点新产品计划', 10);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0110', '国家计划：国家软科学研究计划', 11);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0111', '国家计划：国际科技合作专项', 12);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0112', '国家计划：国家重点实验室', 13);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0113', '国家计划：国家工程技术研究中心', 14);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0114', '国家计划：科技型中小企业技术创新基金', 15);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0115', '国家计划：重大科学仪器设备开发专项', 16);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0116', '国家计划：科技基础性工作专项', 17);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0117', '国家计划：国家野外科学研究观测台站', 18);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0118', '国家计划：农业科技成果转化资金', 19);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0119', '国家计划：科技富民强县专项行动计划', 20);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0120', '国家计划：科研院所技术开发研究专项资金', 21);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0121', '国家计划：国际热核聚变实验堆（ITER）计划专项', 22);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '0199', '国家计划：其他国家科技计划', 23);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '02', '部门计划', 24);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '03', '地方计划', 25);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '05', '部门基金', 26);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '06', '地方基金', 27);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '07', '国际合作', 28);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '08', '横向委托', 29);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '09', '民间基金', 30);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '10', '自选', 31);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_126_n', '19', '其他', 32);

-- item_181: sex (zdxx)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_181', '0', '男', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_181', '1', '女', 2);

-- item_182: age classes of the completing persons at the record's date
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_182', '1', '20岁及以下', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_182', '2', '21至30岁', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_182', '3', '31至40岁', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_182', '4', '41至50岁', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_182', '5', '51至60岁', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_182', '6', '61岁及以上', 6);

-- item_183: technical titles (院士 from zdxx; the others after the national title grades)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_183', '1', '院士', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_183', '1a', '正高级', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_183', '1b', '副高级', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_183', '1c', '中级', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_183', '2', '初级', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_183', '9', '其他', 6);

-- item_184: education (zdxx)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_184', '1', '博士研究生', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_184', '2', '硕士研究生', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_184', '3', '大学本科', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_184', '4', '大学专科', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_184', '5', '中专', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('item_184', '9', '其他', 6);

-- sl_jftr: funding amounts (columns of vemo, in 万元)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_149', '总计', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_141', '国家投入', 2);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_148', '部门投入', 3);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_142', '地方投入', 4);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_143', '基金投入', 5);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_144', '自有资金', 6);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jftr', 'item_145', '其他', 7);

-- sl_jjxy: economic benefit amounts (columns of vemo, in 万元)
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jjxy', 'item_153', '出口创汇', 1);
INSERT INTO tjzdxx (zddm, xxdm, xxmc, xh) VALUES ('sl_jjxy', 'item_154', '节约资金', 2);
