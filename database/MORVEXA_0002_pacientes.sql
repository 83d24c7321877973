-- Patients: one row per person (patient, beneficiary, family member),
-- shared by the whole system.

CREATE TABLE PACIENTES (
  CODI_PACIENTES        BIGINT NOT NULL,
  NOME_PACIENTES        VARCHAR(70) NOT NULL,
  ATIVO                 CHAR(1),
  USU                   SMALLINT,
  USUARIO_COD           BIGINT,
  DTALT                 TIMESTAMP,
  DTM                   TIMESTAMP,
  -- personal data
  NPAI_PACIENTES        VARCHAR(70),
  COD_PAI               BIGINT,
  NMAE_PACIENTES        VARCHAR(70),
  COD_MAE               BIGINT,
  NASC_PACIENTES        DATE,
  SEXO_PACIENTES        CHAR(1),
  TIPOSAN               VARCHAR(2),
  FATRH                 VARCHAR(15),
  RACA                  CHAR(1),
  COD_ETNIA             INTEGER,
  NFIL_PACIENTES        BIGINT,
  NSUS                  VARCHAR(16),
  ECIVIL                INTEGER,
  ESCOLAR_COD           BIGINT,
  FREQUENTAESCOLA       CHAR(1),
  RENDA                 NUMERIC(18,2),
  UPS                   INTEGER,
  PROFISSAO             VARCHAR(50),
  MATRIC                VARCHAR(30),
  LOCAL_TRABALHO        VARCHAR(150),
  COD_MUNICIPIO_NASC    BIGINT,
  PESO                  NUMERIC(18,2),
  ALTURA                NUMERIC(18,2),
  DOADOR                CHAR(1),
  DTDOADOR              DATE,
  FALECIDO              CHAR(1),
  DTFALECIDO            DATE,
  OBITO_LOCAL           VARCHAR(50),
  OBITO_CAUSA           VARCHAR(50),
  -- documents
  PIS                   VARCHAR(11),
  CPF                   VARCHAR(11),
  RGID_PACIENTES        VARCHAR(11),
  RGIDCOMP_PACIENTES    VARCHAR(4),
  RGID_PAIS             BIGINT,
  RGID_UEFE             VARCHAR(2),
  RGID_ORGAOEMISSOR     VARCHAR(2),
  RGID_DATAEMISSAO      DATE,
  TIPO_CERTIDAO         VARCHAR(2),
  CARTORIO_CERTIDAO     VARCHAR(20),
  CERT_ACERVO           VARCHAR(2),
  CERT_REGISTRO_CIVIL   VARCHAR(2),
  CERT_ANO              VARCHAR(4),
  LIVRO_CARTORIO        VARCHAR(8),
  FOLHATERMO_CARTORIO   VARCHAR(50),
  CERTIDAO              VARCHAR(12),
  CERT_DIGITO_VERIF     VARCHAR(2),
  DATAEMISSAO_CERTIDAO  DATE,
  NUMCARTAOAGENDA       VARCHAR(25),
  TITULO_NUMERO         VARCHAR(13),
  ZONA_TITULO           VARCHAR(4),
  SECAO_TITULO          VARCHAR(4),
  -- address
  UF                    VARCHAR(2),
  CODI_CIDADES          VARCHAR(7),
  CODI_BAIRROS          BIGINT,
  CODI_RUAS             BIGINT,
  NUME_PACIENTES        VARCHAR(7),
  COMP_PACIENTES        VARCHAR(15),
  CEPE_PACIENTES        VARCHAR(8),
  OBSE_PACIENTES        BLOB SUB_TYPE TEXT,
  -- social assistance
  STATUSFIN             BLOB SUB_TYPE TEXT,
  BOLSAFAM              VARCHAR(20),
  -- contacts
  FONE_PACIENTES        VARCHAR(20),
  FONE2                 VARCHAR(30),
  EMAIL                 VARCHAR(100),
  EMAIL_CHK             CHAR(1),
  SMS_CHK               CHAR(1),
  FONE_CHK              CHAR(1),
  -- carried with the row
  MATR_PACIENTES        VARCHAR(20),
  CODI_ATIVIDADES       VARCHAR(10),
  CODI_PAIS             BIGINT,
  CODI_TIPOLOGRADOURO   VARCHAR(3),
  FOTO_PACIENTES        BLOB SUB_TYPE BINARY,
  CHAVE                 VARCHAR(9),
  FXET                  INTEGER,
  ID_USUARIO            VARCHAR(58),
  DTMATRIC              DATE,
  VALMATRIC             DATE,
  AGENTE                INTEGER,
  AVISO_COMPROVANTE     SMALLINT,
  INSULTIPO             CHAR(1),
  INSULQUANT            SMALLINT,
  ORIGINAL              INTEGER,
  VISITANTE             CHAR(1),
  TIPO_CONTATO          VARCHAR(3),
  NACIONALIDADE         VARCHAR(80),
  REFERENCIA            VARCHAR(50),
  CONSTRAINT PK_PACIENTES PRIMARY KEY (CODI_PACIENTES)
)^

CREATE INDEX IDX_PACIENTES_CPF ON PACIENTES (CPF)^
CREATE INDEX IDX_PACIENTES_NSUS ON PACIENTES (NSUS)^
CREATE INDEX IDX_PACIENTES_NOME ON PACIENTES (NOME_PACIENTES)^

-- creation and change stamps
CREATE TRIGGER TG_PACIENTES_BIU FOR PACIENTES
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING AND NEW.DTM IS NULL) THEN
    NEW.DTM = CURRENT_TIMESTAMP;
  NEW.DTALT = CURRENT_TIMESTAMP;
END^
