-- Health units, professionals and their schedules, the national procedure
-- table with its occupation, diagnosis and instrument crossings, the
-- remounted monthly BPA, the vaccination calendar and doses, the medicine
-- allergies of patients, units of measure and suppliers.

/* Generators */

CREATE SEQUENCE GEN_PROCEDNOVO^
CREATE SEQUENCE GEN_BPANOVO^
CREATE SEQUENCE GEN_GRADE_HORARIO_ID^
CREATE SEQUENCE GEN_FUNCHORA^
CREATE SEQUENCE GEN_FUNCEXCECAO^
CREATE SEQUENCE GEN_VACINA_CAL^

/* Health units (Unidades Prestadoras de Servico) */

CREATE TABLE UPS (
  COD                     INTEGER NOT NULL,
  CODCNES                 VARCHAR(7),
  CODSIA                  VARCHAR(7),
  RAZAO                   VARCHAR(100),
  NFAN                    VARCHAR(100),
  SIGLA                   VARCHAR(10),
  CPFCNPJ                 VARCHAR(18),
  -- unit and provider type: COD of the generic list TIPO_UPS
  TPU                     INTEGER,
  TPP                     INTEGER,
  -- attendance shift 1 to 6
  HATEND                  SMALLINT,
  HIA                     VARCHAR(5),
  HFA                     VARCHAR(5),
  -- unit in whose name the production is generated (empty = itself)
  GERAUNIDADE             INTEGER,
  AUTORIZACAO             VARCHAR(30),
  -- responsible professional
  FUNC                    BIGINT,
  FONE                    VARCHAR(20),
  FAX                     VARCHAR(20),
  BCO                     VARCHAR(10),
  AG                      VARCHAR(10),
  CC                      VARCHAR(20),
  LOGRAD                  BIGINT,
  BAIRRO                  BIGINT,
  CEP                     VARCHAR(8),
  NUM                     VARCHAR(7),
  COMPL                   VARCHAR(30),
  -- parts of the reference printed on scheduling cards
  REFERENCIA              VARCHAR(6),
  MUNICIPIO               VARCHAR(4),
  LOCAL                   VARCHAR(2),
  ATIVO                   CHAR(1) DEFAULT 'S',
  -- complexities of the procedures the unit performs
  COMPLEX_ATENCAO_BASICA  CHAR(1) DEFAULT 'N',
  COMPLEX_MEDIA           CHAR(1) DEFAULT 'N',
  COMPLEX_ALTA            CHAR(1) DEFAULT 'N',
  DTALT                   TIMESTAMP,
  CONSTRAINT PK_UPS PRIMARY KEY (COD)
)^

/* Professionals and their activities per unit */

CREATE TABLE FUNCIONARIOS (
  COD              BIGINT NOT NULL,
  NOME             VARCHAR(50),
  CPRO             VARCHAR(15),
  CPF              VARCHAR(11),
  MAIL             VARCHAR(50),
  FONE             VARCHAR(20),
  PISPASEP         VARCHAR(12),
  CNS              VARCHAR(15),
  MATRICULA        VARCHAR(20),
  COD_UF_REGISTRO  BIGINT,
  ATIVO            CHAR(1) DEFAULT 'S',
  -- date of inactivation
  DATA             DATE,
  LAUDO            SMALLINT DEFAULT 0,
  USU              SMALLINT,
  DTALT            TIMESTAMP,
  FOTO             BLOB SUB_TYPE BINARY,
  OBS              BLOB SUB_TYPE TEXT,
  PAC_COD          BIGINT,
  ORIGINAL         INTEGER,
  COR              INTEGER,
  CONSTRAINT PK_FUNCIONARIOS PRIMARY KEY (COD)
)^

CREATE INDEX IDX_FUNCIONARIOS_NOME ON FUNCIONARIOS (NOME)^

CREATE TABLE FUNCESP (
  CODFUNC      BIGINT NOT NULL,
  CODESP       BIGINT NOT NULL,
  UNID         INTEGER NOT NULL,
  CBO          VARCHAR(6) NOT NULL,
  -- V employment, A autonomous
  VINC         CHAR(1),
  VALOR        DOUBLE PRECISION DEFAULT 0,
  ATSUS        CHAR(1),
  CHAMB        INTEGER DEFAULT 0,
  CHHOSP       INTEGER DEFAULT 0,
  CHO          INTEGER DEFAULT 0,
  REG          VARCHAR(15),
  ORGAO        VARCHAR(50),
  ATIVO        CHAR(1) DEFAULT 'S',
  USUARIO_COD  BIGINT,
  CONSTRAINT PK_FUNCESP PRIMARY KEY (CODFUNC, CODESP, UNID, CBO)
)^

CREATE INDEX IDX_FUNCESP_UNID ON FUNCESP (UNID)^

/* Weekly schedules: header per professional, unit and speciality, weekly
   slots and exceptions */

CREATE TABLE GRADE_HORARIO (
  COD     INTEGER NOT NULL,
  MED     INTEGER,
  UNID    INTEGER,
  ESP     INTEGER,
  INICIO  DATE,
  FINAL   DATE,
  DTALT   TIMESTAMP,
  CONSTRAINT PK_GRADE_HORARIO PRIMARY KEY (COD)
)^

CREATE INDEX IDX_GRADE_HORARIO_MED ON GRADE_HORARIO (MED, UNID, ESP)^

CREATE TABLE FUNCHORA (
  CODIGO        INTEGER NOT NULL,
  -- the schedule header (GRADE_HORARIO.COD)
  COMP          INTEGER,
  -- weekday: Segunda-Feira ... Domingo
  DIA           VARCHAR(50),
  -- Por Período, Por Intervalo
  TIPO          VARCHAR(50),
  QUANT         INTEGER,
  HORA          TIME,
  FINAL         TIME,
  TEMPO         INTEGER,
  DTINICIO      DATE,
  DTTERM        DATE,
  ATIVO         SMALLINT DEFAULT 1,
  COD_PROGRAMA  BIGINT,
  USUARIO_COD   BIGINT,
  DTALT         TIMESTAMP,
  ABATE         CHAR(1),
  CONSTRAINT PK_FUNCHORA PRIMARY KEY (CODIGO)
)^

CREATE INDEX IDX_FUNCHORA_COMP ON FUNCHORA (COMP)^

CREATE TABLE FUNC_EXCESSAO (
  COD          INTEGER NOT NULL,
  GRADE_COD    INTEGER,
  TIPO         CHAR(1),
  DTINIC       DATE,
  DTTERM       DATE,
  -- consultations per day in the span (0 for holidays and absences)
  QTDDIA       SMALLINT,
  USUARIO_COD  BIGINT,
  DTALT        TIMESTAMP,
  CONSTRAINT PK_FUNC_EXCESSAO PRIMARY KEY (COD)
)^

CREATE INDEX IDX_FUNC_EXCESSAO_GRADE ON FUNC_EXCESSAO (GRADE_COD)^

/* National procedure table (SIGTAP) and its crossings */

CREATE TABLE PROCEDNOVO (
  ID_PROCEDNOVO  INTEGER,
  CODIGO         VARCHAR(10) NOT NULL,
  NOME           VARCHAR(250),
  COMPLEX        VARCHAR(50),
  TPFINANC       VARCHAR(50),
  -- age limits in years; 999 means no limit
  IDADE_MIN      INTEGER,
  IDADE_MAX      INTEGER,
  VALIDA_IDADE   CHAR(1),
  SEXO           CHAR(1),
  ABREV          VARCHAR(50),
  PACTO          CHAR(1),
  VALOR          NUMERIC(18,2),
  ATIVO          CHAR(1) DEFAULT 'S',
  EXIGE_CBO      CHAR(1),
  EXIGE_CID      CHAR(1),
  QTDMAX         INTEGER,
  CONSTRAINT PK_PROCEDNOVO PRIMARY KEY (CODIGO)
)^

CREATE TABLE PROCEDNOVO_CBO (
  COD_CBO     VARCHAR(6),
  PROCED_COD  VARCHAR(10),
  ATIVO       CHAR(1)
)^

CREATE INDEX IDX_PROCEDNOVO_CBO ON PROCEDNOVO_CBO (PROCED_COD, COD_CBO)^

CREATE TABLE PROCEDNOVO_CID (
  COD_PROCEDIMENTO  INTEGER,
  COD_CID           VARCHAR(4),
  PROCED_COD        VARCHAR(10),
  ATIVO             CHAR(1)
)^

CREATE INDEX IDX_PROCEDNOVO_CID ON PROCEDNOVO_CID (PROCED_COD, COD_CID)^

-- registration instruments: "01" consolidated BPA, "02" individual BPA, ...
CREATE TABLE PROCEDREGISTRO (
  PROCEDNOVO  VARCHAR(10) NOT NULL,
  REGISTRO    VARCHAR(2),
  INIC_VALID  DATE,
  CONSTRAINT FK_PROCEDREGISTRO_PROCEDNOVO FOREIGN KEY (PROCEDNOVO) REFERENCES PROCEDNOVO (CODIGO)
)^

/* Remounted monthly BPA: EXC above 2 marks a closed competence */

CREATE TABLE BPANOVO (
  CODIGO  BIGINT NOT NULL,
  CBOMED  VARCHAR(6),
  PROCED  VARCHAR(10),
  IDADE   SMALLINT,
  QTD     SMALLINT,
  CA      VARCHAR(2) DEFAULT '00',
  COMP    INTEGER,
  UNID    INTEGER,
  EXC     SMALLINT DEFAULT 0,
  DTALT   TIMESTAMP,
  CONSTRAINT PK_BPANOVO PRIMARY KEY (CODIGO)
)^

CREATE INDEX IDX_BPANOVO_UNID_COMP ON BPANOVO (UNID, COMP)^

/* Vaccination calendar and doses given */

CREATE TABLE VACINA_CAL (
  COD        INTEGER NOT NULL,
  -- the vaccine: MEDIC.COD of a medicine with VACINA = 1
  CODVACINA  INTEGER,
  -- dose kind
  TIPO       INTEGER,
  -- age in months at which the dose is due
  IDADE      INTEGER,
  CONSTRAINT PK_VACINA_CAL PRIMARY KEY (COD)
)^

CREATE INDEX IDX_VACINA_CAL_VACINA ON VACINA_CAL (CODVACINA, TIPO)^

CREATE TABLE VACINA_HIS (
  COD                    INTEGER NOT NULL,
  CODPAC                 BIGINT,
  CODDOSE                INTEGER,
  DATA                   DATE,
  LOTE                   VARCHAR(20),
  ABATE                  CHAR(1),
  OBSV                   VARCHAR(200),
  TURNO                  CHAR(1),
  VIAJANTE               CHAR(1),
  SITUACAO_GESTANTE      CHAR(1),
  COD_LOCAL_ATENDIMENTO  INTEGER,
  COD_ESTRATEGIA         INTEGER,
  COD_PROFISSIONAL       INTEGER,
  COD_CBO                VARCHAR(6),
  COD_UNIDADE            INTEGER,
  CONSTRAINT PK_VACINA_HIS PRIMARY KEY (COD)
)^

CREATE INDEX IDX_VACINA_HIS_PAC ON VACINA_HIS (CODPAC, CODDOSE)^

/* Medicines a patient is allergic to */

CREATE TABLE PACXALE (
  PAC    BIGINT NOT NULL,
  MED    INTEGER NOT NULL,
  EXC    SMALLINT DEFAULT 0,
  DTALT  TIMESTAMP,
  CONSTRAINT PK_PACXALE PRIMARY KEY (PAC, MED)
)^

/* Units of measure and suppliers named by the stock registers */

CREATE TABLE UNIDADESDEMEDIDA (
  CODI_UNIDADES  INTEGER NOT NULL,
  NOME_UNIDADES  VARCHAR(50),
  SIGLA          VARCHAR(10),
  USU            INTEGER,
  CONSTRAINT PK_UNIDADESDEMEDIDA PRIMARY KEY (CODI_UNIDADES)
)^

CREATE TABLE FORNECEDORES (
  CODI_FORNECEDORES         INTEGER NOT NULL,
  NOME_FORNECEDORES         VARCHAR(100) NOT NULL,
  NOME_FANTASIA             VARCHAR(100),
  CNPJ_FORNECEDORES         VARCHAR(14),
  DISTRIBUIDOR              CHAR(1) DEFAULT 'N',
  FABRICANTE                CHAR(1) DEFAULT 'N',
  FORNEC_INTERNACIONAL      CHAR(1) DEFAULT 'N',
  FONE_FORNECEDORES         VARCHAR(20),
  RAMAL_FORNECEDORES        VARCHAR(10),
  FAX_FORNECEDORES          VARCHAR(20),
  FAXR_FORNECEDORES         VARCHAR(10),
  MAIL_FORNECEDORES         VARCHAR(100),
  CONTATO_FONECEDORES       VARCHAR(50),
  INTERNET                  VARCHAR(100),
  IE                        VARCHAR(20),
  IM                        VARCHAR(20),
  PAIS_FORNECEDORES         INTEGER,
  ESTADO_FORNECEDORES       INTEGER,
  MUNICIPIO_FORNECEDORES    INTEGER,
  BAIRRO_COD                BIGINT,
  LOGRADOURO_FORNECEDORES   BIGINT,
  NUMERO_FORNECEDORES       VARCHAR(10),
  COMPLEMENTO_FORNECEDORES  VARCHAR(50),
  CEP                       VARCHAR(8),
  -- Farmacia, Transporte or Serviço
  TIPO                      VARCHAR(20),
  USU                       INTEGER,
  CONSTRAINT PK_FORNECEDORES PRIMARY KEY (CODI_FORNECEDORES)
)^

/* Triggers */

CREATE TRIGGER TG_PROCEDNOVO_BI FOR PROCEDNOVO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID_PROCEDNOVO IS NULL) THEN
    NEW.ID_PROCEDNOVO = NEXT VALUE FOR GEN_PROCEDNOVO;
END^

CREATE TRIGGER TG_BPANOVO_BIU FOR BPANOVO
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING AND NEW.CODIGO IS NULL) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_BPANOVO;
  NEW.DTALT = CURRENT_TIMESTAMP;
END^

CREATE TRIGGER TG_VACINA_CAL_BI FOR VACINA_CAL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.COD IS NULL) THEN
    NEW.COD = NEXT VALUE FOR GEN_VACINA_CAL;
END^

CREATE TRIGGER TG_PACXALE_BIU FOR PACXALE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  NEW.DTALT = CURRENT_TIMESTAMP;
END^
