-- Dispensing of medicines: prescription types, the link of a dispensing to
-- an attendance sheet (FAA), and the tables of other subsystems that the
-- dispensing reads: attendance sheets, diagnosis codes and prescribers from
-- outside the municipality.

/* Generators */

CREATE SEQUENCE GEN_ATENDNOVO^
CREATE SEQUENCE GEN_PROF_FORA_MUNICIPIO_ID^

/* Prescription types: a dispensing keeps the type's NOME in DISTRIB.TPRECEITA */

CREATE TABLE TPRECMEDICA (
  COD                INTEGER NOT NULL,
  NOME               VARCHAR(50),
  ORDEM              INTEGER,
  RECEITA            CHAR(1) DEFAULT 'N',
  MODELO             CHAR(1),
  CONTROLE_ESPECIAL  CHAR(1) DEFAULT 'N',
  MEDICO             CHAR(1),
  DTALT              TIMESTAMP,
  CONSTRAINT PK_TPRECMEDICA PRIMARY KEY (COD)
)^

CREATE INDEX IX_TPRECMEDICA_NOME ON TPRECMEDICA (NOME)^
CREATE INDEX IX_DISTRIB_TPRECEITA ON DISTRIB (TPRECEITA)^

/* Attendance sheets (FAA) */

CREATE TABLE ATENDNOVO (
  COD                       BIGINT NOT NULL,
  PAC                       BIGINT NOT NULL,
  DATA                      DATE NOT NULL,
  HORA                      VARCHAR(4),
  COMP                      INTEGER,
  UNID                      INTEGER,
  USU                       BIGINT,
  MOT                       VARCHAR(600),
  TIPOATEND_COD             BIGINT,
  CARATER_COD               SMALLINT,
  CONVENIO_COD              BIGINT,
  MED                       BIGINT,
  MED_CBO                   VARCHAR(6),
  ENFERM                    BIGINT,
  ENFERM_CBO                VARCHAR(6),
  COD_EQUIPE                INTEGER,
  PLANTAO                   CHAR(1),
  AGENDA                    INTEGER,
  AGENDA_ODONTO             INTEGER,
  PRESSAO1                  INTEGER,
  PRESSAO2                  INTEGER,
  PESO                      NUMERIC(18,2),
  ALTURA                    NUMERIC(18,2),
  TEMP                      NUMERIC(18,2),
  HGT                       INTEGER,
  CINTURA                   INTEGER,
  PRANDIAL                  INTEGER,
  SATURACAO                 DOUBLE PRECISION,
  COD_LOCAL_ATEND           BIGINT DEFAULT 1 NOT NULL,
  COD_TIPO_ATEND_AB         BIGINT,
  COD_TIPO_CONSULTA_ODONTO  BIGINT,
  CIAP2_01                  BIGINT,
  CIAP2_02                  BIGINT,
  CID10                     VARCHAR(4),
  FORNEC_ESCOVA_DENTAL      CHAR(1) DEFAULT 'N',
  FORNEC_CREME_DENTAL       CHAR(1) DEFAULT 'N',
  FORNEC_FIO_DENTAL         CHAR(1) DEFAULT 'N',
  SIT                       CHAR(1),
  OBSV_TRIAGEM              BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ATENDNOVO PRIMARY KEY (COD)
)^

CREATE INDEX IX_ATENDNOVO_PAC ON ATENDNOVO (PAC, DATA)^

/* Link of a dispensing to its attendance sheet: at most one per dispensing */

CREATE TABLE FAA_DISTRIB (
  COD          BIGINT NOT NULL,
  ATEND_COD    BIGINT NOT NULL,
  DISTRIB_COD  BIGINT NOT NULL,
  DTALT        DATE,
  CONSTRAINT PK_FAA_DISTRIB PRIMARY KEY (COD)
)^

CREATE INDEX IX_FAA_DISTRIB_DISTRIB ON FAA_DISTRIB (DISTRIB_COD)^

/* Diagnosis codes (CID-10) */

CREATE TABLE CID10 (
  COD               VARCHAR(4) NOT NULL,
  DESCR             VARCHAR(200),
  TIPO              CHAR(1),
  ORDEM             INTEGER,
  SEXO_OBRIGATORIO  CHAR(1),
  CONSTRAINT PK_CID10 PRIMARY KEY (COD)
)^

/* Prescribers from outside the municipality */

CREATE TABLE PROFISSIONAL_FORA_MUNICIPIO (
  ID_PROFISSIONAL_FORA_MUNICIPIO  BIGINT NOT NULL,
  NOME                            VARCHAR(100) NOT NULL,
  CPF                             VARCHAR(11),
  CRM                             VARCHAR(10),
  COD_UEFE_CRM                    BIGINT,
  COD_ESPECIALIDADE               INTEGER,
  COD_CBO                         VARCHAR(6),
  CONSTRAINT PK_PROFISSIONAL_FORA_MUNICIPIO PRIMARY KEY (ID_PROFISSIONAL_FORA_MUNICIPIO)
)^
