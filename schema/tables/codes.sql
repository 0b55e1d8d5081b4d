-- The code tables that the code-table import replaces: code lists, classification trees,
-- ministries, the statistics report template and its audit rules.

-- Simple code lists: list zddm (a column name, "_l" for the soft-science variant), code, name.
CREATE TABLE zdxx (
    zddm char(12) NOT NULL,
    xxdm char(2) NOT NULL,
    xxmc char(40),
    sort char(2),
    PRIMARY KEY (zddm, xxdm)
);

-- The discipline classification, a tree of four levels; dm1 to dm3 name the ancestors.
CREATE TABLE xkfl (
    level    char(1),
    xxdm     char(11) NOT NULL,
    xxmc     char(80),
    dm1      char(11),
    dm2      char(11),
    dm3      char(11),
    endlevel numeric(1,0),
    PRIMARY KEY (xxdm)
);

-- The library classification, a tree of four levels like the discipline classification.
CREATE TABLE ztflh (
    level    char(1),
    xxdm     char(11) NOT NULL,
    xxmc     char(80),
    dm1      char(11),
    dm2      char(11),
    dm3      char(11),
    endlevel numeric(1,0),
    PRIMARY KEY (xxdm)
);

-- The superior ministries and departments, by code.
CREATE TABLE lsbw (
    bwdm char(3) NOT NULL,
    bwmc char(40),
    PRIMARY KEY (bwdm)
);

-- The template of the annual statistics report: one row per report line, in order of xh.
CREATE TABLE vemo_report (
    xmmc   char(60),
    bh     char(6),
    hj     numeric(12,0),
    dlkyjg numeric(12,0),
    dzyx   numeric(12,0),
    qy     numeric(12,0),
    kyzzqy numeric(12,0),
    yljg   numeric(12,0),
    qt     numeric(12,0),
    year   char(4),
    glbmdm char(3),
    tjtj   char(40),
    xh     char(3) NOT NULL,
    PRIMARY KEY (xh)
);

-- The audit rules of the statistics report: kind lb ("H", "Z" or "*"), rule tj, prompt pmt.
CREATE TABLE shdmb (
    shbmc char(20) NOT NULL,
    tj    char(150) NOT NULL,
    pmt   char(200),
    lb    char(1),
    PRIMARY KEY (shbmc, tj)
);
