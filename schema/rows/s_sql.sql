-- The search of stored records offers these eight record columns; each statement yields the key
-- of the matching records and ends with the column, which the search completes with " like ?".
-- The least that makes the search usable.

INSERT INTO s_sql (column_name, s_sql) VALUES ('item_120', 'SELECT item_4, item_dqdm FROM vemo WHERE item_120');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_3', 'SELECT item_4, item_dqdm FROM vemo WHERE item_3');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_8', 'SELECT item_4, item_dqdm FROM vemo WHERE item_8');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_38', 'SELECT item_4, item_dqdm FROM vemo WHERE item_38');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_9', 'SELECT item_4, item_dqdm FROM vemo WHERE item_9');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_420', 'SELECT item_4, item_dqdm FROM vemo WHERE item_420');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_37', 'SELECT item_4, item_dqdm FROM vemo WHERE item_37');
INSERT INTO s_sql (column_name, s_sql) VALUES ('item_128', 'SELECT item_4, item_dqdm FROM vemo WHERE item_128');
