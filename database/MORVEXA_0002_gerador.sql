/* Report generator documents and their categories, as the shell reads them
   (shortcut bar, shortcut register); the generator adds its own columns. */

CREATE TABLE CATEGORIA (
  COD           INTEGER NOT NULL,
  NOME          VARCHAR(100),
  NOME_INTERNO  VARCHAR(100),
  CONSTRAINT PK_CATEGORIA PRIMARY KEY (COD)
)^

CREATE TABLE GERADOR (
  COD            INTEGER NOT NULL,
  NOME           VARCHAR(100),
  OBS            BLOB SUB_TYPE TEXT,
  CATEGORIA_COD  INTEGER,
  CONSTRAINT PK_GERADOR PRIMARY KEY (COD)
)^
