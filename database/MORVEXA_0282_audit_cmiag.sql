-- Copy of a specialist centre booking as it stood when its receipt was
-- printed: one row per printed receipt, so a booking may have several.

CREATE TABLE AUDIT_CMIAGENDA (
  COD           BIGINT NOT NULL,
  MED_COD       BIGINT,
  PAC_COD       BIGINT,
  ESPEC_COD     INTEGER,
  UNID_COD      INTEGER,
  TIPO          SMALLINT,
  DATA          DATE,
  HORA          TIME,
  CONSORIG_COD  BIGINT,
  SIT           SMALLINT,
  OBSV          BLOB SUB_TYPE TEXT,
  DTREG         DATE,
  USUARIO_COD   BIGINT NOT NULL
)^

CREATE INDEX IDX_AUDIT_CMIAGENDA_COD ON AUDIT_CMIAGENDA (COD)^
