-- The audit rules of the statistics report as a fresh installation has them: a stand-in until
-- the code-table import brings the rules of the authority. They check the stand-in template of
-- rows/vemo_report.sql and name only its row codes and the report's number columns; each holds
-- on every report the computation makes from that template, because the computation closes
-- these groups by their remainder rows (CJB012, CRY021, CRY036, CSP06, CJD03) and sums the
-- institution types into hj on every row it writes.
-- "H": in every row, hj is the sum of the five institution types (kyzzqy, a part of qy, is not).
-- "*": in each of the seven number columns, the two sums of rows are equal.

INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', 'hj = dlkyjg + dzyx + qy + yljg + qt', '合计应等于独立科研机构、大专院校、企业、医疗机构、其他之和', 'H');
INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', 'CJB01 = CJB011 + CJB012 + CJB013 + CJB014 + CJB015 + CJB016 + CJB017', '科技成果总数应等于按评价方式分各项之和', '*');
INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', 'CLB01 = CSP01 + CSP02 + CSP03 + CSP04 + CSP05 + CSP06', '应用技术成果数应等于按成果水平分各项之和', '*');
INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', 'CLB01 = CJD01 + CJD02 + CJD03', '应用技术成果数应等于按所处阶段分各项之和', '*');
INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', 'CRY011 + CRY012 + CRY013 + CRY014 + CRY015 + CRY016 = CRY021 + CRY022 + CRY023 + CRY024 + CRY025 + CRY026', '按年龄分的完成人员之和应等于按文化程度分的完成人员之和', '*');
INSERT INTO shdmb (shbmc, tj, pmt, lb) VALUES ('vemo_report', 'CRY011 + CRY012 + CRY013 + CRY014 + CRY015 + CRY016 = CRY031 + CRY036', '按技术职称分的完成人员之和应等于按文化程度分的完成人员之和', '*');
