-- The remote grading table on PostgreSQL. Run once in database "ks1" by its
-- owner, e.g.  psql -d ks1 -f ksfile.postgres.sql
-- The client writes kzcm .. kanswer; the grading server writes kscore and
-- kerror; ktime orders the rows of one key, newest first.
CREATE TABLE IF NOT EXISTS ksfile (
    id      bigserial    PRIMARY KEY,
    kzcm    varchar(64)  NOT NULL,
    kclass  varchar(1)   NOT NULL,
    kfname1 varchar(260) NOT NULL,
    kaname  varchar(260) NOT NULL,
    kfenzhi smallint     NOT NULL,
    ksuiji  char(20)     NOT NULL,
    kfile1  bytea,
    kfname2 varchar(260) NOT NULL,
    kfile2  bytea,
    kanswer bytea,
    kscore  real         NOT NULL DEFAULT -1,
    kerror  text,
    ktime   timestamptz  NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX IF NOT EXISTS ksfile_key ON ksfile (kzcm, ksuiji, ktime DESC);

-- Suggested rights, with role names of the site's choosing. Clients may add
-- rows and read the grading columns only: no student can read another's
-- documents or the scoring points.
--   GRANT INSERT (kzcm, kclass, kfname1, kaname, kfenzhi, ksuiji, kfile1, kfname2, kfile2, kanswer)
--       ON ksfile TO ksclient;
--   GRANT USAGE ON SEQUENCE ksfile_id_seq TO ksclient;
--   GRANT SELECT (kzcm, ksuiji, ktime, kscore, kerror) ON ksfile TO ksclient;
--   GRANT SELECT, UPDATE (kscore, kerror) ON ksfile TO ksgrader;
