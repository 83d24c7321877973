-- E-mail templates read by the shell's template loader: one row per
-- template, the body holding tags "</label>" that the booking's fields fill.

CREATE SEQUENCE GEN_EMAIL_CADMSG^

CREATE TABLE EMAIL_CADMSG (
  COD          INTEGER NOT NULL,
  TIPO         VARCHAR(50),
  ASSUNTO      VARCHAR(200) NOT NULL,
  MENSAGEM     BLOB SUB_TYPE TEXT NOT NULL,
  USUARIO_COD  BIGINT,
  CONSTRAINT PK_EMAIL_CADMSG PRIMARY KEY (COD)
)^

CREATE INDEX IDX_EMAIL_CADMSG_TIPO ON EMAIL_CADMSG (TIPO)^
