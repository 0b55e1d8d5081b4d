-- Tables of the query workbench and its outputs.

-- Counter of the approved registration numbers: the last serial xh per year and category.
CREATE TABLE djh_max (
    year char(4) NOT NULL,
    cglb char(1) NOT NULL,
    xh   integer,
    PRIMARY KEY (year, cglb)
);

-- The chosen items of the achievement bulletin, in the order of xh ("001", "002", ...).
CREATE TABLE gbitem (
    zddm char(30) NOT NULL,
    zbmc char(40),
    xh   char(3),
    PRIMARY KEY (zddm)
);

-- The columns of the record table with their types, for the working table of the column save.
CREATE VIEW vemo_query AS SELECT * FROM vemo;

-- Field catalogue of the cross-tabulation: caption, order, value list and usage marks tjid.
CREATE TABLE zbmc (
    zddm   char(30) NOT NULL,
    zbmc   char(40),
    sort   numeric(4,0),
    dwname char(40),
    tjid   char(10),
    PRIMARY KEY (zddm)
);

-- Value codes of the statistics fields of the cross-tabulation, in the order of xh.
CREATE TABLE tjzdxx (
    zddm char(30) NOT NULL,
    xxdm char(20) NOT NULL,
    xxmc char(80),
    xh   integer,
    PRIMARY KEY (zddm, xxdm)
);

-- Value list of the unit attribute and enterprise type for the cross-tabulation.
CREATE TABLE dwsx_qyjjlx (
    zddm char(30) NOT NULL,
    xxdm char(20) NOT NULL,
    xxmc char(80),
    PRIMARY KEY (zddm, xxdm)
);

-- Value list of the national plans for the cross-tabulation.
CREATE TABLE ktly_gjjh_new (
    zddm char(30) NOT NULL,
    xxdm char(20) NOT NULL,
    xxmc char(100),
    PRIMARY KEY (zddm, xxdm)
);

-- The columns of the cross-table grid: row name zl, up to twenty cells, the row's code xxdm.
CREATE TABLE vemo_cxtj (
    zl   char(100),
    bl1  char(40),
    bl2  char(40),
    bl3  char(40),
    bl4  char(40),
    bl5  char(40),
    bl6  char(40),
    bl7  char(40),
    bl8  char(40),
    bl9  char(40),
    bl10 char(40),
    bl11 char(40),
    bl12 char(40),
    bl13 char(40),
    bl14 char(40),
    bl15 char(40),
    bl16 char(40),
    bl17 char(40),
    bl18 char(40),
    bl19 char(40),
    bl20 char(40),
    xxdm char(20)
);

-- Staging table of the dBASE export of a query result: the records of the last such export.
CREATE TABLE vemodbf (
    item_1            varchar(1),
    item_110          varchar(1),
    item_12           varchar(12),
    item_12_1         varchar(12),
    item_120          varchar(30),
    item_121          date,
    item_123          varchar(2),
    item_124_1        varchar(15),
    item_125          varchar(15),
    item_125_1        varchar(7),
    item_126          varchar(50),
    item_13           long varchar,
    item_13_1         long varchar,
    item_13_2         long varchar,
    item_13_3         long varchar,
    item_14           varchar(200),
    item_16           varchar(1),
    item_2            varchar(1),
    item_200          varchar(15),
    item_210          varchar(1),
    item_3            varchar(140),
    item_33           varchar(1),
    item_4            varchar(10) NOT NULL,
    item_420          varchar(20),
    item_8            varchar(22),
    item_127          varchar(80),
    item_201          varchar(1),
    item_37           varchar(100),
    item_38           varchar(6),
    item_39           varchar(50),
    item_40           varchar(30),
    item_41           varchar(50),
    item_41_1         varchar(20),
    item_41_2         varchar(50),
    item_41_3         varchar(2),
    item_60           varchar(100),
    item_61           varchar(80),
    item_62           varchar(1),
    item_63           varchar(3),
    item_64           varchar(3),
    item_9            varchar(140),
    item_32           varchar(3),
    item_32_1         varchar(10),
    item_34           varchar(14),
    item_45           integer,
    item_46           varchar(2),
    item_47           varchar(2),
    item_300          varchar(1),
    item_301          varchar(80),
    item_302          varchar(14),
    item_303          long varchar,
    item_304          varchar(1),
    item_305          varchar(1),
    item_306          varchar(14),
    item_160          varchar(30),
    item_161          varchar(10),
    item_163          varchar(4),
    item_151          numeric(9,2),
    item_152          numeric(9,2),
    item_153          numeric(9,2),
    item_150          numeric(5,0),
    item_140          varchar(1),
    item_142          numeric(9,2),
    item_143          numeric(9,2),
    item_141          numeric(9,2),
    item_162          numeric(9,2),
    item_130          varchar(80),
    item_133          long varchar,
    item_21           varchar(1),
    item_22           varchar(50),
    item_131          varchar(1),
    item_51           varchar(20),
    item_52           varchar(80),
    item_53           varchar(30),
    item_56           varchar(30),
    item_sjdr         varchar(1),
    item_sjdc         varchar(1),
    item_dqdm         varchar(3) NOT NULL,
    item_cglb         varchar(1),
    item_144          numeric(9,2),
    item_145          numeric(9,2),
    item_149          numeric(9,2),
    item_154          numeric(9,2),
    item_128          varchar(80),
    item_15           varchar(10),
    item_15_1         varchar(10),
    item_142_1        numeric(9,2),
    item_142_2        numeric(9,2),
    item_142_3        numeric(9,2),
    item_xh           numeric(6,0),
    item_148          numeric(9,2),
    item_243          numeric(9,2),
    item_244          numeric(9,2),
    item_51_1         varchar(1),
    item_51_2         numeric(4,0),
    item_51_3         numeric(4,0),
    item_151_1        numeric(9,2),
    item_152_1        numeric(9,2),
    item_127_1        varchar(140),
    item_check_status varchar(1),
    outcomebelong     varchar(10),
    patent_type       varchar(6),
    tlinkman          varchar(50),
    tlinkmantel       varchar(50),
    tlinkmanemail     varchar(80),
    cgtxxs_qt_sm_yy   varchar(40),
    cgtxxs_qt_sm_rj   varchar(40),
    zlxxxcy           varchar(1),
    gjkjjh            varchar(2),
    yjxs_qt_sm        varchar(40),
    gjkjjh_qt_sm      varchar(40),
    ktly_qt_sm        varchar(40),
    zscqxs_qt_sm      varchar(40),
    tyyyfl            varchar(1),
    tyyyfl2           varchar(2),
    dwsx_qt_sm        varchar(40),
    hzzhfs_qt_sm      varchar(40),
    hzzhfs            varchar(10),
    zwzhxyzsr         numeric(9,2),
    hzzhsr            numeric(9,2),
    jirgzj            numeric(9,2),
    ktlydw            varchar(140),
    zhxqyx            varchar(1),
    ncqzhfs           varchar(1),
    ncqzhfs_qt        varchar(50),
    item_52_a         varchar(80),
    item_52_b         varchar(80),
    item_53_a         varchar(30),
    item_53_b         varchar(30),
    yyxg              varchar(12),
    zytj              varchar(12),
    zytj_qt_sm        varchar(40),
    zhzfzc            varchar(20),
    dwzhzczc          varchar(20),
    zhjlbc            varchar(1),
    yfryzt            varchar(1),
    tyshxydm          varchar(36),
    PRIMARY KEY (item_4, item_dqdm)
);
