-- Professionals who authorize hospital admission requests: the request keeps
-- the chosen professional's name (LAUDOINTHOSP.PROFAUT) and copies the
-- issuing body, document number and kind.

CREATE TABLE PROFAUT (
  COD           INTEGER NOT NULL,
  NOME          VARCHAR(60),
  ORGAOEMISSOR  VARCHAR(15),
  NRDOCUMENTO   VARCHAR(15),
  -- "CPF" or "CNS"
  TPDOCUMENTO   VARCHAR(3),
  USUARIO_COD   BIGINT,
  CONSTRAINT PK_PROFAUT PRIMARY KEY (COD)
)^

CREATE INDEX IDX_PROFAUT_NOME ON PROFAUT (NOME)^

-- Generic lists of the unit register (unit and provider type) and of its
-- teams (team type).
INSERT INTO TAB_TIPO (COD, NOME)
  SELECT COALESCE(MAX(COD), 0) + 1, 'TIPO_UPS' FROM TAB_TIPO
  WHERE NOT EXISTS (SELECT 1 FROM TAB_TIPO WHERE NOME = 'TIPO_UPS')^
INSERT INTO TAB_TIPO (COD, NOME)
  SELECT COALESCE(MAX(COD), 0) + 1, 'TIPO_EQUIPE' FROM TAB_TIPO
  WHERE NOT EXISTS (SELECT 1 FROM TAB_TIPO WHERE NOME = 'TIPO_EQUIPE')^
