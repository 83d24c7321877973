-- Consumption by period: the month's consumption of each medicine and the
-- date indexes its month queries (and the materials' ones) read by.

CREATE INDEX IX_DISTRIB_DATA ON DISTRIB (DATA)^
CREATE INDEX IX_SAIDAS_DATA ON SAIDAS (DATA)^
CREATE INDEX IX_TRANSFER_DATA ON TRANSFER (DATA)^
CREATE INDEX IX_DISTRIBMAT_DATA ON DISTRIBMAT (DATA)^

-- One row per medicine consumed between the two dates: dispensings plus
-- exits of medicines, plus the transfers it sent out when IN_TRANSF is
-- 'S'. The lists are comma lists of plain codes (NULL or empty: no
-- restriction): warehouses of the movement, medicines, classes and
-- medicine types (codes of the TIPO_MEDICAM list; MEDIC keeps its SEQ).
-- Price: 0 the register's, 1 the last entry with a value other than zero
-- over every warehouse (0 when there is none). Only medicines are counted:
-- another kind of item gives no row.
CREATE PROCEDURE F_CALC_PRECO_CONSUMO_MEDICAM (
  IN_TIPO_PRECO  INTEGER,
  IN_DATA_INI    DATE,
  IN_DATA_FIM    DATE,
  IN_TIPO_ITEM   VARCHAR(20),
  IN_TRANSF      VARCHAR(1),
  IN_ALMOX       VARCHAR(8000),
  IN_MEDIC       VARCHAR(8000),
  IN_CLASSE      VARCHAR(8000),
  IN_TIPO_MED    VARCHAR(8000))
RETURNS (
  OUT_CODMED   BIGINT,
  OUT_NOMEABR  VARCHAR(100),
  OUT_QTD      BIGINT,
  OUT_PRECO    DOUBLE PRECISION)
AS
DECLARE VARIABLE V_PRECO DOUBLE PRECISION;
BEGIN
  IF (UPPER(TRIM(COALESCE(IN_TIPO_ITEM, 'MEDICAMENTO'))) <> 'MEDICAMENTO') THEN EXIT;
  IF (TRIM(COALESCE(IN_ALMOX, '')) = '') THEN IN_ALMOX = NULL;
  IF (TRIM(COALESCE(IN_MEDIC, '')) = '') THEN IN_MEDIC = NULL;
  IF (TRIM(COALESCE(IN_CLASSE, '')) = '') THEN IN_CLASSE = NULL;
  IF (TRIM(COALESCE(IN_TIPO_MED, '')) = '') THEN IN_TIPO_MED = NULL;
  IN_TRANSF = UPPER(COALESCE(IN_TRANSF, 'N'));
  FOR SELECT M.COD, M.NOMEABR, M.PRECO, SUM(X.QTD)
        FROM (SELECT D2.CODMED AS COD, D2.QTD AS QTD, D.ALMO AS ALMO
                FROM DISTRIB D JOIN DISTRIB2 D2 ON D2.CODDISTR = D.COD
               WHERE D.DATA BETWEEN :IN_DATA_INI AND :IN_DATA_FIM
              UNION ALL
              SELECT S2.CODPECA, S2.QUANT, S.ALMO
                FROM SAIDAS S JOIN SAIDAS2 S2 ON S2.CODSAI = S.COD
               WHERE S.TIPOMAT = 'Medicamento' AND S.DATA BETWEEN :IN_DATA_INI AND :IN_DATA_FIM
              UNION ALL
              SELECT T2.ITEM, T2.QUANT, T.REMET
                FROM TRANSFER T JOIN TRANSFER2 T2 ON T2.CODTRANSFER = T.COD
               WHERE :IN_TRANSF = 'S' AND T.TIPOITENS = 'Medicamento'
                 AND T.DATA BETWEEN :IN_DATA_INI AND :IN_DATA_FIM) X
        JOIN MEDIC M ON M.COD = X.COD
       WHERE (:IN_ALMOX IS NULL OR X.ALMO IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_ALMOX)))
         AND (:IN_MEDIC IS NULL OR M.COD IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_MEDIC)))
         AND (:IN_CLASSE IS NULL OR M.CLASSE IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_CLASSE)))
         AND (:IN_TIPO_MED IS NULL OR M.COD_TIPO_MEDICAMENTO IN (SELECT N.SEQ FROM TAB_NOME N
                                                  JOIN TAB_TIPO TT ON TT.COD = N.TAB_TIPO_COD
                                                 WHERE UPPER(TT.NOME) = 'TIPO_MEDICAM'
                                                   AND N.COD IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_TIPO_MED))))
       GROUP BY M.COD, M.NOMEABR, M.PRECO
        INTO :OUT_CODMED, :OUT_NOMEABR, :OUT_PRECO, :OUT_QTD
  DO
  BEGIN
    IF (IN_TIPO_PRECO = 1) THEN
    BEGIN
      V_PRECO = NULL;
      SELECT FIRST 1 E2.VALOR FROM ENTRADAS2 E2 JOIN ENTRADAS E ON E.CODI_ENTRADA = E2.CODENTR
       WHERE E2.CODPECA = :OUT_CODMED AND E.TIPOMAT = 'Medicamento' AND COALESCE(E2.VALOR, 0) <> 0
       ORDER BY E.DATA DESC, E2.CODENTR2 DESC
        INTO :V_PRECO;
      OUT_PRECO = V_PRECO;
    END
    OUT_PRECO = COALESCE(OUT_PRECO, 0);
    OUT_QTD = COALESCE(OUT_QTD, 0);
    SUSPEND;
  END
END^
