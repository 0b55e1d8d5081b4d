-- Code lists as the system's forms, printed forms and rules give them: each list's codes with
-- the names the forms show. sort numbers the entries in the order given. Lists whose names the
-- system's documents do not give are left out; the code-table import brings the full lists.

-- unit_level: registration types of an installation (registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('unit_level', '1', '管理机构', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('unit_level', '2', '成果完成单位', '02');

-- item_cglb: categories of a record
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_cglb', '1', '应用技术', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_cglb', '2', '软科学', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_cglb', '3', '基础理论', '03');

-- item_125: application industries (overview form, printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '01', '农、林、牧、渔业', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '02', '采矿业', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '03', '制造业', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '04', '电力、热力、燃气及水生产和供应业', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '05', '建筑业', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '07', '交通运输、仓储和邮政业', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '08', '批发和零售业', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '09', '金融业', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '10', '房地产业', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '20', '信息传输、软件和信息技术服务业', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '21', '住宿和餐饮业', '11');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '22', '租赁和商务服务业', '12');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '23', '科学研究和技术服务业', '13');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '24', '水利、环境和公共设施管理业', '14');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '25', '居民服务、修理和其他服务业', '15');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '26', '教育', '16');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '27', '卫生和社会工作', '17');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '28', '文化、体育和娱乐业', '18');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '29', '公共管理、社会保障和社会组织', '19');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125', '30', '国际组织', '20');

-- item_124_1: high-tech fields (overview form, printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '01', '电子信息', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '02', '软件', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '03', '航空航天', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '04', '光机电一体化', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '05', '生物医药与医疗器械', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '06', '新材料', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '07', '新能源与节能', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '08', '环境保护', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '09', '地球、空间与海洋', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '10', '核应用技术', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '11', '现代农业', '11');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '12', '先进制造', '12');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_124_1', '13', '现代交通', '13');

-- item_200: social and economic goals (overview form of soft science and basic theory)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '01', '地球和大气层的探索与利用', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '02', '民用空间探测及开发', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '03', '农林牧渔业发展', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '04', '工商业发展', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '05', '能源生产、分配和合理利用', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '06', '基础设施以及城市和农村规划', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '07', '教育事业发展', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '08', '卫生事业发展', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '09', '社会发展和社会服务', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '10', '环境保护、生态建设及污染防治', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '11', '非定向研究', '11');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '12', '其他民用目标', '12');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_200', '13', '国防', '13');

-- item_126: project sources, the plans of the second-level plan classes (project form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '01', '国家计划', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '02', '部门计划', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '03', '地方计划', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '05', '部门基金', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '06', '地方基金', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '07', '国际合作', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '08', '横向委托', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '09', '民间基金', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '10', '自选', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_126', '19', '其他', '10');

-- gjkjjh: classes of national science and technology plans (project form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '01', '科技重大专项', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '02', '自然科学基金', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '03', '重点基础研究发展计划（973计划）', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '04', '高技术研究发展计划（863计划）', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '05', '科技支撑计划', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '06', '科技基础条件平台', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '07', '星火计划', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '08', '火炬计划', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '09', '国家重点新产品计划', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '10', '国家软科学研究计划', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '11', '国际科技合作专项', '11');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '12', '国家重点实验室', '12');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '13', '国家工程技术研究中心', '13');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '14', '科技型中小企业技术创新基金', '14');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '15', '重大科学仪器设备开发专项', '15');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '16', '科技基础性工作专项', '16');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '17', '国家野外科学研究观测台站', '17');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '18', '农业科技成果转化资金', '18');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '19', '科技富民强县专项行动计划', '19');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '20', '科研院所技术开发研究专项资金', '20');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '21', '国际热核聚变实验堆（ITER）计划专项', '21');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('gjkjjh', '99', '其他国家科技计划', '22');

-- item_123: forms of an applied-technology achievement (printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '1', '新技术', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '2', '新工艺', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '3', '新产品', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '4', '新材料', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '5', '农业、生物新品种', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '6', '矿产新品种', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '7', '新装备', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', '9', '其他应用技术', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', 'A', '国际标准', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', 'B', '国家标准', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', 'C', '行业标准', '11');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', 'D', '地方标准', '12');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_123', 'E', '企业标准', '13');

-- item_62: attributes of a unit (first-unit form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_62', '1', '独立科研机构', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_62', '2', '大专院校', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_62', '3', '企业', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_62', '4', '医疗机构', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_62', '9', '其他', '05');

-- item_41_3: ownership types of an enterprise (first-unit form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '01', '国有企业', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '02', '集体企业', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '03', '股份合作企业', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '04', '联营企业', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '05', '有限责任公司', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '06', '股份有限公司', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '07', '私营企业', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '08', '个体经营', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '09', '港、澳、台商投资企业', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '10', '外商投资企业', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_41_3', '11', '其他企业', '11');

-- item_33: transfer scopes, in the order of the printed registration form (first-unit form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_33', '2', '仅限国内转让', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_33', '3', '不转让', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_33', '4', '可国（境）内外转让', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_33', '5', '仅限国（境）外转让', '04');

-- zhxqyx: transfer demand (first-unit form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhxqyx', '0', '近期内无转化需求', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhxqyx', '1', '近期内有转化需求', '02');

-- ncqzhfs: planned transfer modes (first-unit form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '1', '合作研发', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '2', '技术转让', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '3', '技术许可', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '4', '技术入股', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '5', '创业融资', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '6', '股权融资', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('ncqzhfs', '9', '其他', '07');

-- item_32: application states, in the order of the intellectual-property form (printed names)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32', '1', '产业化应用', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32', '4', '小批量或小范围应用', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32', '5', '试用', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32', '2', '应用后停用', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32', '3', '未应用', '05');

-- item_32_1: reasons for no or stopped application (intellectual-property form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32_1', '1', '资金问题', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32_1', '2', '技术问题', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32_1', '3', '市场问题', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32_1', '4', '管理问题', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_32_1', '5', '政策因素', '05');

-- item_160: detailed reasons for no application (intellectual-property form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '11', '拨款未到位', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '12', '贷款困难', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '13', '无资金渠道', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '14', '协议终止', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '15', '其他', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '21', '技术过时', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '22', '成熟度不够', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '23', '成套性差', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '24', '引进技术冲击', '09');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '25', '其他', '10');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '31', '进口产品冲击', '11');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '32', '新产品替代', '12');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '33', '与市场要求不吻合', '13');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '34', '市场信息不灵', '14');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '35', '其他', '15');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '41', '管理原因', '16');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '42', '经营原因', '17');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '43', '其它', '18');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '51', '产业政策调整', '19');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '52', '技术政策调整', '20');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '53', '金融信贷政策', '21');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '54', '进出口政策', '22');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_160', '55', '其他', '23');

-- item_161: transfer modes (intellectual-property form, printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_161', '1', '技术转让与许可', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_161', '6', '自我转化', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_161', '7', '合作转化', '03');

-- hzzhfs: co-operative transfer modes
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('hzzhfs', '1', '技术服务', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('hzzhfs', '2', '合作开发', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('hzzhfs', '3', '技术入股', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('hzzhfs', '4', '完成人创业', '04');

-- yyxg: effects of application
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yyxg', '1', '落后技术、工艺、装备的替代', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yyxg', '2', '进口替代', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yyxg', '3', '填补国内空白', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yyxg', '4', '降低成本', '04');

-- zytj: transfer routes
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zytj', '1', '协议定价', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zytj', '2', '挂牌交易', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zytj', '3', '技术拍卖', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zytj', '9', '其他', '04');

-- zhzfzc: government support of the transfer
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhzfzc', '1', '纳入政府计划', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhzfzc', '2', '进入政府采购', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhzfzc', '3', '得到转化财政经费支持', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhzfzc', '4', '享受政府税收优惠', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhzfzc', '5', '军民融合', '05');

-- dwzhzczc: the unit's policy support of the transfer
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('dwzhzczc', '1', '单位转化机构参与', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('dwzhzczc', '2', '纳入绩效考评', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('dwzhzczc', '3', '与职称评定挂钩', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('dwzhzczc', '4', '与收入分配挂钩', '04');

-- zhjlbc: rewards of the transfer, in the order of the boxes of the printed registration form
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhjlbc', '1', '未实施转化收益奖励和报酬', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhjlbc', '2', '未完全实施转化收益奖励和报酬', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zhjlbc', '3', '完全实施转化收益奖励和报酬', '03');

-- yfryzt: states of the research staff of the project
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yfryzt', '1', '项目组基本完整保持', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yfryzt', '2', '项目组解散', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yfryzt', '3', '横向兼职', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('yfryzt', '4', '自主创业', '04');

-- item_51: forms of intellectual property (intellectual-property form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51', '1', '专利', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51', '3', '软件著作权', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51', '9', '其他', '03');

-- item_51_1: patent situation of a record
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51_1', '1', '未申请专利', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51_1', '2', '已受理专利', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51_1', '3', '已授权专利', '03');

-- patent_type: patent types of a record
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_type', '1', '发明专利', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_type', '2', '实用新型专利', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_type', '3', '外观设计专利', '03');

-- patent_ty: type of a patent row, the same codes as the patent types of a record
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_ty', '1', '发明专利', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_ty', '2', '实用新型专利', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_ty', '3', '外观设计专利', '03');

-- patent_st: status of a patent row: "1" counts as accepted, "2" as granted (names after the labels of the counts)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_st', '1', '已受理', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('patent_st', '2', '已授权', '02');

-- item_181: sex of a completing person
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_181', '0', '男', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_181', '1', '女', '02');

-- item_183: technical titles: the academician, whom the title drop-down does not offer (the
-- titles it offers follow at the end of this file)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '1', '院士', '01');

-- item_188: returned from study abroad: "1" yes, "0" (set on every other row) no
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_188', '0', '否', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_188', '1', '是', '02');

-- The lists of the overview forms' drop-downs.
-- item_1: secrecy levels (record export's rules on secret records)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_1', '1', '非密', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_1', '2', '秘密', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_1', '3', '机密', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_1', '4', '绝密', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_1', '5', '未定密', '05');

-- item_125_1: achievement attribute (printed registration form, applied technology)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125_1', '1', '原始性创新', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125_1', '2', '国外引进消化吸收创新', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_125_1', '3', '国内技术二次开发', '03');

-- item_2: achievement level (printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_2', '1', '国际领先', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_2', '2', '国际先进', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_2', '3', '国内领先', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_2', '4', '国内先进', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_2', '5', '国内一般', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_2', '6', '未评价', '06');

-- item_16: stage of the achievement (printed registration form, applied technology)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_16', '1', '初期阶段', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_16', '2', '中期阶段', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_16', '3', '成熟应用阶段', '03');

-- item_201: form of co-operation (printed registration form); the list is shown by sort
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_201', '1', '独立研究', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_201', '2', '与企业合作', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_201', '3', '与院校合作', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_201', '4', '与国（境）外合作', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_201', '5', '与研究院所合作', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_201', '9', '其他', '06');

-- zlxxxcy: strategic emerging industries (printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '1', '节能环保', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '2', '新一代信息技术', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '3', '生物', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '4', '高端装备制造', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '5', '新能源', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '6', '新材料', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('zlxxxcy', '7', '新能源汽车', '07');

-- item_210: form of the achievement, soft science and basic theory (printed registration form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_210', '1', '论文', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_210', '2', '著作', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_210', '3', '研究报告', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_210', '9', '其他', '04');

-- item_21: evaluation methods of applied-technology records, and item_21_l those of soft-science
-- and basic-theory records (project and evaluation forms), as the printed registration form
-- gives them on its applied-technology page and on its soft-science page
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21', '1', '鉴定', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21', '2', '验收', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21', '3', '行业准入', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21', '5', '评估', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21', '8', '机构评价', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21_l', '2', '验收', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21_l', '4', '评审', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21_l', '6', '结题', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_21_l', '8', '机构评价', '04');

-- The lists still missing after the record-entry forms: each gives the least that makes its
-- drop-down usable, until the code-table import brings the full lists.
-- item_184: education of a completing person ("文化程度" of the completing-persons form), after
-- the degrees of the national standard of education levels
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_184', '1', '博士研究生', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_184', '2', '硕士研究生', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_184', '3', '大学本科', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_184', '4', '大学专科', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_184', '5', '中专', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_184', '9', '其他', '06');

-- item_191: roles in the evaluation committee (committee form); the names are unique, since
-- the form looks a role's code up by its name
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_191', '1', '主任委员', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_191', '2', '副主任委员', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_191', '3', '委员', '03');

-- item_198: technical title of a committee member, the codes of item_183 (committee form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_198', '1', '院士', '01');

-- item_300: award grade ("奖励等级" of the project and evaluation form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_300', '1', '特等奖', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_300', '2', '一等奖', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_300', '3', '二等奖', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_300', '4', '三等奖', '04');

-- item_304: level of the award ("授奖级别" of the project and evaluation form)
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_304', '1', '国家级', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_304', '2', '省部级', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_304', '3', '地市级', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_304', '9', '其他', '04');

-- item_305: award name ("奖励名称" of the project and evaluation form), after the national
-- science and technology awards; item_305_l those of soft-science and basic-theory records
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305', '1', '国家最高科学技术奖', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305', '2', '国家技术发明奖', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305', '3', '国家科学技术进步奖', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305', '4', '省部级科学技术奖', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305', '9', '其他', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305_l', '1', '国家自然科学奖', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305_l', '3', '国家科学技术进步奖', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305_l', '4', '省部级科学技术奖', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_305_l', '9', '其他', '04');

-- item_46 and item_47: expected investment and expected profit and tax at full production
-- ("预计达产投资额", "预计达产利税额" of the benefits form), in bands
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_46', '1', '100万元以下', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_46', '2', '100万元至500万元', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_46', '3', '500万元至1000万元', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_46', '4', '1000万元以上', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_47', '1', '100万元以下', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_47', '2', '100万元至500万元', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_47', '3', '500万元至1000万元', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_47', '4', '1000万元以上', '04');

-- item_51_l: forms of intellectual property of soft-science and basic-theory records
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51_l', '1', '论文', '01');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51_l', '2', '专著', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_51_l', '9', '其他', '03');

-- item_53: no form offers this list (the column holds a registration number as text); its one
-- entry keeps the list present until a code-table package replaces it
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_53', '9', '其他', '01');

-- item_183: the technical titles that the title drop-down of the completing persons and the
-- committee offers (the list itself ships "1" 院士 above, which it never offers). The kinds of
-- academician "1a" to "1c" are stored as their letter, which the statistics count as 院士 and
-- the printed pages name through "1" and the letter; the other titles follow the grades of the
-- national standard of professional and technical posts, under one-character codes other than
-- "1", "a", "b" and "c", so that no two entries store one value.
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '1a', '中国科学院院士', '02');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '1b', '中国工程院院士', '03');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '1c', '两院院士', '04');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '2', '正高级', '05');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '3', '副高级', '06');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '4', '中级', '07');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '5', '初级', '08');
INSERT INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '9', '其他', '09');
