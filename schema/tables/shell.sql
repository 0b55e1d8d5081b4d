-- Tables of the application shell: the two passwords and the help texts.

-- The management login password: one row; the set-up writes it as a salted one-way hash.
CREATE TABLE vemoadm (
    adm_pwd char(128)
);

-- The system administrator password: one row; the set-up writes it as a salted one-way hash.
CREATE TABLE inipw (
    pw char(128)
);

-- Help texts: one row per help key (a window's class name or a fixed section key).
CREATE TABLE window_h_t (
    windowname char(40) NOT NULL,
    title      char(80),
    help       long varchar,
    PRIMARY KEY (windowname)
);
