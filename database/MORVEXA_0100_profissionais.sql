-- Professionals: the activities and specialities they are linked under,
-- the default team of a professional in a unit, the services and
-- classifications of the procedure table per competence, and the link that
-- keeps an outside prescriber named by a dispensing.

CREATE TABLE ATIVIDADESP (
  COD     INTEGER NOT NULL,
  NOME    VARCHAR(45),
  -- 1 when the activity holds consultations
  MEDICO  SMALLINT DEFAULT 0,
  CONSTRAINT PK_ATIVIDADESP PRIMARY KEY (COD)
)^

CREATE INDEX IDX_ATIVIDADESP_NOME ON ATIVIDADESP (NOME)^

-- "S": the team that fills the professional's attendances in its unit
ALTER TABLE EQUIPE2 ADD PADRAO CHAR(1) DEFAULT 'N'^

/* Services and classifications of the national procedure table */

CREATE TABLE SERVICO (
  ID         VARCHAR(4) NOT NULL,
  DESCRICAO  VARCHAR(150),
  ATIVO      CHAR(1) DEFAULT 'S',
  CONSTRAINT PK_SERVICO PRIMARY KEY (ID)
)^

CREATE TABLE SERVICO_CLASSIFICACAO (
  ID_SERVICO        VARCHAR(4) NOT NULL,
  ID_CLASSIFICACAO  VARCHAR(4) NOT NULL,
  DESCRICAO         VARCHAR(150),
  ATIVO             CHAR(1) DEFAULT 'S',
  CONSTRAINT PK_SERVICO_CLASSIFICACAO PRIMARY KEY (ID_SERVICO, ID_CLASSIFICACAO)
)^

-- ID_PROCEDNOVO holds the procedure's code (PROCEDNOVO.CODIGO)
CREATE TABLE PROCEDNOVO_SERV_CLAS (
  COMPETENCIA       INTEGER NOT NULL,
  ID_PROCEDNOVO     VARCHAR(10) NOT NULL,
  ID_SERVICO        VARCHAR(4) NOT NULL,
  ID_CLASSIFICACAO  VARCHAR(4) NOT NULL,
  CONSTRAINT PK_PROCEDNOVO_SERV_CLAS PRIMARY KEY (COMPETENCIA, ID_PROCEDNOVO, ID_SERVICO, ID_CLASSIFICACAO)
)^

CREATE INDEX IDX_PROCEDNOVO_SERV_CLAS_PROC ON PROCEDNOVO_SERV_CLAS (ID_PROCEDNOVO, COMPETENCIA)^

/* A prescriber named by a dispensing cannot be deleted */

ALTER TABLE DISTRIB ADD CONSTRAINT FK_DISTRIB_PROF_FORA
  FOREIGN KEY (COD_MED_FORA_MUNIC) REFERENCES PROFISSIONAL_FORA_MUNICIPIO (ID_PROFISSIONAL_FORA_MUNICIPIO)^

-- health unit of the specialist centre, whose schedules may overlap those
-- the professional keeps in other units
ALTER TABLE CONFIG ADD CMICODUPS INTEGER^
