-- Tables of the annual statistics.

-- The stored statistics reports: the template's rows with the figures of one year each.
CREATE TABLE vemo_report_result (
    xmmc   char(60),
    bh     char(6),
    hj     numeric(12,2),
    dlkyjg numeric(12,2),
    dzyx   numeric(12,2),
    qy     numeric(12,2),
    kyzzqy numeric(12,2),
    yljg   numeric(12,2),
    qt     numeric(12,2),
    year   char(4),
    glbmdm char(3),
    tjtj   char(40),
    xh     char(3)
);
CREATE UNIQUE INDEX vemo_report_x ON vemo_report_result (xh, year);
