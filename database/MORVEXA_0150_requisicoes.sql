-- Financial account of the requisitions, equipment and its loan counter,
-- and the medicines kept apart from the stock register.

/* Credit and debit lines of the requisitions' financial control */

CREATE TABLE LCTOSCONTRFIN (
  COD        INTEGER NOT NULL,
  DATA       DATE,
  -- "C" credit, "D" debit
  TIPOL      CHAR(1),
  DESCRICAO  VARCHAR(100),
  VALOR      NUMERIC(18,4),
  CONSTRAINT PK_LCTOSCONTRFIN PRIMARY KEY (COD)
)^

CREATE INDEX IX_LCTOSCONTRFIN_DESCRICAO ON LCTOSCONTRFIN (DESCRICAO)^

/* Equipment lent to patients */

CREATE TABLE EQUIPA (
  COD    INTEGER NOT NULL,
  NOME   VARCHAR(40),
  MARCA  VARCHAR(40),
  QUANT  INTEGER,
  CONSTRAINT PK_EQUIPA PRIMARY KEY (COD)
)^

-- Units of an equipment currently on loan; one row per equipment.
CREATE TABLE SLDEQUIP (
  EQUIP  INTEGER NOT NULL,
  SALDO  INTEGER DEFAULT 0,
  CONSTRAINT PK_SLDEQUIP PRIMARY KEY (EQUIP)
)^

CREATE INDEX IX_EMPEQUIP_CODEQUIP ON EMPEQUIP (CODEQUIP)^

/* Medicines prescribed or ordered by courts that the pharmacy does not stock */

CREATE SEQUENCE GEN_MEDIC_EXTRA^

CREATE TABLE MEDIC_EXTRA (
  COD          INTEGER NOT NULL,
  NOME         VARCHAR(100),
  -- reduced code of an analytic class (CLASS_MED.CODRED)
  CLASSE_COD   INTEGER,
  PRECO        NUMERIC(18,4),
  ATIVO        CHAR(1) DEFAULT 'S',
  USUARIO_COD  INTEGER,
  CONSTRAINT PK_MEDIC_EXTRA PRIMARY KEY (COD)
)^

CREATE INDEX IX_MEDIC_EXTRA_NOME ON MEDIC_EXTRA (NOME)^
CREATE INDEX IX_ATMEDICNOVO_EXTRA ON ATMEDICNOVO (EXTRA_COD)^
