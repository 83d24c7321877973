-- Medicine classes that a user may be given (read by the users register
-- and the login); TIPO 1 marks a grouping class.

CREATE TABLE CLASS_MED (
  CODRED  INTEGER NOT NULL,
  NOME    VARCHAR(60),
  TIPO    SMALLINT,
  CONSTRAINT PK_CLASS_MED PRIMARY KEY (CODRED)
)^
