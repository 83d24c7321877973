-- hospital admission authorisations (an institution named here is not deleted)
CREATE TABLE ENCAMI_MEDICO (
  COD              INTEGER NOT NULL,
  DATA             DATE,
  PACIENTE         BIGINT,
  RESPONSAVEL      BIGINT,
  GRAU_PARENTESCO  INTEGER,
  CONVENIADO       INTEGER,
  CAUSA            BLOB SUB_TYPE TEXT,
  SERVICO          BLOB SUB_TYPE TEXT,
  OBS              BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ENCAMI_MEDICO PRIMARY KEY (COD)
)^

CREATE INDEX IDX_ENCAMI_MEDICO_CONV ON ENCAMI_MEDICO (CONVENIADO)^
CREATE INDEX IDX_ENCAMI_MEDICO_PAC ON ENCAMI_MEDICO (PACIENTE)^

-- exam places
CREATE TABLE LOCAL_EXAME (
  CODIGO           INTEGER NOT NULL,
  NOME             VARCHAR(100) NOT NULL,
  ENDERECO         INTEGER NOT NULL,
  NUMERO           VARCHAR(10) NOT NULL,
  BAIRRO           INTEGER NOT NULL,
  CIDADE           INTEGER NOT NULL,
  FONE             VARCHAR(20),
  QTDIARIA_NORMAL  INTEGER,
  QTDIARIA_EMERG   INTEGER,
  CONSTRAINT PK_LOCAL_EXAME PRIMARY KEY (CODIGO)
)^

CREATE INDEX IDX_LOCAL_EXAME_BAIRRO ON LOCAL_EXAME (BAIRRO)^

-- water sampling places
CREATE TABLE POCO (
  COD         INTEGER NOT NULL,
  NOME        VARCHAR(100) NOT NULL,
  CIDADE      INTEGER,
  BAIRRO      BIGINT,
  RUA         BIGINT,
  NUMERO      VARCHAR(10),
  TIPO        INTEGER,
  TRATAMENTO  INTEGER,
  GRAULO      INTEGER,
  MINLO       INTEGER,
  SEGLO       NUMERIC(9,3),
  GRAULA      INTEGER,
  MINLA       INTEGER,
  SEGLA       NUMERIC(9,3),
  OBS         VARCHAR(300),
  CONSTRAINT PK_POCO PRIMARY KEY (COD)
)^

CREATE INDEX IDX_POCO_BAIRRO ON POCO (BAIRRO)^

-- establishments under sanitary surveillance
CREATE TABLE ESTAB (
  COD                    INTEGER NOT NULL,
  NCAD                   VARCHAR(15),
  CNPJ                   VARCHAR(14),
  CPF                    VARCHAR(11),
  RG                     VARCHAR(10),
  IE                     VARCHAR(15),
  IM                     VARCHAR(20),
  ECONOMICO              INTEGER,
  RAZAO                  VARCHAR(100) NOT NULL,
  NFANTASIA              VARCHAR(40),
  COD_NATUREZA_JURIDICA  BIGINT,
  ATIVO                  CHAR(1),
  BAIRRO                 BIGINT,
  LOGRAD                 BIGINT,
  NUM                    VARCHAR(7),
  SALA                   VARCHAR(50),
  CEP                    VARCHAR(8),
  UF                     VARCHAR(2),
  INSCR_IMOBILIARIA      VARCHAR(19),
  ATIP                   INTEGER,
  HORARIO                VARCHAR(100),
  HORA_ABERT_DOM         TIME,
  HORA_FECHA_DOM         TIME,
  HORA_ABERT_SEG         TIME,
  HORA_FECHA_SEG         TIME,
  HORA_ABERT_TER         TIME,
  HORA_FECHA_TER         TIME,
  HORA_ABERT_QUA         TIME,
  HORA_FECHA_QUA         TIME,
  HORA_ABERT_QUI         TIME,
  HORA_FECHA_QUI         TIME,
  HORA_ABERT_SEX         TIME,
  HORA_FECHA_SEX         TIME,
  HORA_ABERT_SAB         TIME,
  HORA_FECHA_SAB         TIME,
  DTINI                  DATE,
  DTFIM                  DATE,
  DTSOL                  DATE,
  DTEM                   DATE,
  DTVAL                  DATE,
  NRALVARA               VARCHAR(15),
  DTSUSP                 DATE,
  DTUR                   DATE,
  DTALT                  TIMESTAMP,
  RTEC                   VARCHAR(40),
  REG                    VARCHAR(10),
  OEXP                   VARCHAR(10),
  CPFRES                 VARCHAR(11),
  FONE                   VARCHAR(30),
  ESCR                   VARCHAR(40),
  ENDERE                 VARCHAR(50),
  RESP                   VARCHAR(40),
  OBS                    BLOB SUB_TYPE TEXT,
  ENDER                  VARCHAR(100),
  CIDADE                 INTEGER,
  CONSTRAINT PK_ESTAB PRIMARY KEY (COD)
)^

CREATE INDEX IDX_ESTAB_BAIRRO ON ESTAB (BAIRRO)^

-- social assistance: a family's address (its household members are AS_FAMILIA2)
CREATE TABLE AS_FAMILIA (
  COD         BIGINT NOT NULL,
  CIDADE_COD  INTEGER,
  BAIRRO_COD  BIGINT,
  RUA_COD     BIGINT,
  CONSTRAINT PK_AS_FAMILIA PRIMARY KEY (COD)
)^

CREATE INDEX IDX_AS_FAMILIA_BAIRRO ON AS_FAMILIA (BAIRRO_COD)^
