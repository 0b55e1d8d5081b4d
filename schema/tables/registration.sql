-- Tables of the organisation registration.

-- The organisation that runs the installation: one row, with its registration type unit_level.
CREATE TABLE userid (
    unit_code    char(3) NOT NULL,
    unit_name    char(150),
    unit_addr    char(100),
    unit_zip     char(10),
    unit_city    char(3),
    unit_bw      char(3),
    unit_level   char(1),
    unit_tel     char(30),
    unit_checker char(20),
    unit_email   char(80),
    PRIMARY KEY (unit_code)
);

-- The register of the units below a management organisation, one row per unit.
CREATE TABLE userlist (
    unit_code    char(3) NOT NULL,
    unit_name    char(150),
    unit_addr    char(100),
    unit_zip     char(10),
    unit_checker char(20),
    unit_email   char(100),
    unit_tel     char(20),
    unit_lrbz    char(1),
    unit_no      integer,
    unit_city    char(2),
    unit_level   char(1),
    unit_bw      char(1),
    PRIMARY KEY (unit_code)
);

-- The provinces, autonomous regions and municipalities, by code.
CREATE TABLE province (
    province_id   char(3) NOT NULL,
    province_name char(40),
    PRIMARY KEY (province_id)
);
