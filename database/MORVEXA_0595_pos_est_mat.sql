-- The material stock position: one row per ESTMAT balance row with the
-- material's register data, its class and warehouse names, and the value
-- of the balance. IN_ULTIMA_ENTRADA 'N' (or null): the register price
-- (MATERIAL.PRECO, none counts 0). 'S': the unit value of the material's
-- most recent entry (ENTRADAS of 'Material', latest date, then latest
-- entry and item), over every warehouse; with IN_ENTR_VLR_ZERADO 'N' the
-- entries of value zero (or none) are passed over, with 'S' they count.
-- Without such an entry the value is 0. Transfers, implantations and
-- adjustments carry no price and never set it.

CREATE PROCEDURE F_POSICAO_ESTOQUE_MATERIAIS (
  IN_ULTIMA_ENTRADA   DOM_BOOLEAN,
  IN_ENTR_VLR_ZERADO  DOM_BOOLEAN)
RETURNS (
  OUT_COD               BIGINT,
  OUT_NOMEABR           VARCHAR(100),
  OUT_ATIVO             SMALLINT,
  OUT_QTMIN             INTEGER,
  OUT_CLASSIF           BIGINT,
  OUT_CLASSIF_MATERIAL  VARCHAR(60),
  OUT_ALMO              INTEGER,
  OUT_NOME_ALMOX        VARCHAR(100),
  OUT_LOTE              VARCHAR(10),
  OUT_VALID             DATE,
  OUT_QT                INTEGER,
  OUT_VALOR             DOUBLE PRECISION)
AS
DECLARE VARIABLE V_PRECO DOUBLE PRECISION;
DECLARE VARIABLE V_PRECO_CAD DOUBLE PRECISION;
DECLARE VARIABLE V_COD_PRECO BIGINT;
BEGIN
  V_COD_PRECO = NULL;
  FOR SELECT E.COD, M.NOMEABR, M.ATIVO, M.QTMIN, M.CLASSIF, C.NOME, E.ALMO, A.NOME_ALMOXARIFADO,
             E.LOTE, E.VALID, E.QT, M.PRECO
        FROM ESTMAT E
        JOIN MATERIAL M ON M.COD = E.COD
        LEFT JOIN CLASS_MATERIAL C ON C.CODRED = M.CLASSIF
        LEFT JOIN ALMOXARIFADOS A ON A.CODI_ALMOXARIFADO = E.ALMO
       ORDER BY E.COD
        INTO :OUT_COD, :OUT_NOMEABR, :OUT_ATIVO, :OUT_QTMIN, :OUT_CLASSIF, :OUT_CLASSIF_MATERIAL, :OUT_ALMO,
             :OUT_NOME_ALMOX, :OUT_LOTE, :OUT_VALID, :OUT_QT, :V_PRECO_CAD
  DO
  BEGIN
    IF (COALESCE(IN_ULTIMA_ENTRADA, 'N') = 'S') THEN
    BEGIN
      -- one look-up per material, its rows coming together
      IF (V_COD_PRECO IS DISTINCT FROM OUT_COD) THEN
      BEGIN
        V_PRECO = NULL;
        SELECT FIRST 1 E2.VALOR
          FROM ENTRADAS2 E2 JOIN ENTRADAS EN ON EN.CODI_ENTRADA = E2.CODENTR
         WHERE E2.CODPECA = :OUT_COD AND EN.TIPOMAT = 'Material'
           AND (COALESCE(:IN_ENTR_VLR_ZERADO, 'N') = 'S' OR COALESCE(E2.VALOR, 0) <> 0)
         ORDER BY EN.DATA DESC NULLS LAST, EN.CODI_ENTRADA DESC, E2.CODENTR2 DESC
          INTO :V_PRECO;
        V_COD_PRECO = OUT_COD;
      END
    END
    ELSE
      V_PRECO = V_PRECO_CAD;
    OUT_VALOR = COALESCE(OUT_QT, 0) * COALESCE(V_PRECO, 0);
    SUSPEND;
  END
END^
