-- The companions who travel with transported patients. An identity number
-- belongs to one companion only.
CREATE TABLE TRACOMPANHANTES (
  COD         BIGINT NOT NULL,
  NOME        VARCHAR(100),
  IDENTIDADE  VARCHAR(20),
  IDADE       SMALLINT,
  PAC_COD     BIGINT,
  CONSTRAINT PK_TRACOMPANHANTES PRIMARY KEY (COD),
  CONSTRAINT UNQ_TRACOMP_IDENTIDADE UNIQUE (IDENTIDADE)
)^
