-- The stock position at a day: the S/N domain of the report flags, the
-- balances procedure of the position report and the indexes its lot
-- query needs on the movement tables.

CREATE DOMAIN DOM_BOOLEAN AS CHAR(1) DEFAULT 'N' CHECK (VALUE IS NULL OR VALUE IN ('S', 'N'))^

-- Later-movement look-ups go by item, validity and lot, then warehouse and
-- date. The entries branch of the view reaches CODPECA as a cast.
CREATE INDEX IX_ENTRADAS2_CODPECA_MOV ON ENTRADAS2 COMPUTED BY (CAST(CODPECA AS BIGINT))^
CREATE INDEX IX_SAIDAS2_CODPECA_MOV ON SAIDAS2 (CODPECA, VALID, LOTE)^
CREATE INDEX IX_TRANSFER2_ITEM_MOV ON TRANSFER2 (ITEM, VALID, LOTE)^
CREATE INDEX IX_IMPL2_CODPECA_MOV ON IMPL2 (CODPECA, VALID, LOTE)^
CREATE INDEX IX_MVESTOQUE2_CODPECA_MOV ON MVESTOQUE2 (CODPECA, VALID, LOTE)^
CREATE INDEX IX_DEVDISTR2_CODMED_MOV ON DEVDISTR2 (CODMED, VALID, LOTE)^
CREATE INDEX IX_DEVENTR2_CODPECA_MOV ON DEVENTR2 (CODPECA, VALID, LOTE)^

-- One row per medicine and break value (0 none, 1 warehouse, 2 class,
-- 3 program, 4 medicine type, 5 physical location) with the balance at the
-- end of IN_DATA: today's ESTMED less what the movement view records after
-- the day up to today. The lists are comma lists of plain codes (NULL or
-- empty: no restriction). OUT_ALMOX lists the warehouses the row's lots
-- are read from (NULL for all). Orders: 0 by the break value, 1 by code,
-- 2 by name. Medicine types are the TIPO_MEDICAM list's codes (MEDIC keeps
-- the row's SEQ). Price: NULL the register's, 1 the last entry with a value.
CREATE PROCEDURE PR_REL_ESTOQUE (
  IN_ALMOX       VARCHAR(8000),
  IN_MEDICMNTO   VARCHAR(8000),
  IN_CLASSE      VARCHAR(8000),
  IN_PROGR       VARCHAR(8000),
  IN_TIPO        VARCHAR(8000),
  IN_LOCAL       VARCHAR(8000),
  IN_DATA        DATE,
  IN_QUEBRA      INTEGER,
  IN_ORDENA      INTEGER,
  IN_TIPO_PRECO  INTEGER,
  IN_ATIVO       INTEGER)
RETURNS (
  OUT_COD_MEDICMNTO   BIGINT,
  OUT_NOME_MEDICMNTO  VARCHAR(100),
  OUT_COD_QUEBRA      BIGINT,
  OUT_NOME_QUEBRA     VARCHAR(100),
  OUT_QUANTIDADE      DOUBLE PRECISION,
  OUT_VLR_UNITARIO    DOUBLE PRECISION,
  OUT_QTD_MIN         INTEGER,
  OUT_ALMOX           VARCHAR(8000),
  OUT_UN_MEDIDA       VARCHAR(100))
AS
DECLARE VARIABLE V_PRECO DOUBLE PRECISION;
BEGIN
  IN_QUEBRA = COALESCE(IN_QUEBRA, 0);
  IN_ORDENA = COALESCE(IN_ORDENA, 2);
  IN_DATA = COALESCE(IN_DATA, CURRENT_DATE);
  IF (TRIM(COALESCE(IN_ALMOX, '')) = '') THEN IN_ALMOX = NULL;
  IF (TRIM(COALESCE(IN_MEDICMNTO, '')) = '') THEN IN_MEDICMNTO = NULL;
  IF (TRIM(COALESCE(IN_CLASSE, '')) = '') THEN IN_CLASSE = NULL;
  IF (TRIM(COALESCE(IN_PROGR, '')) = '') THEN IN_PROGR = NULL;
  IF (TRIM(COALESCE(IN_TIPO, '')) = '') THEN IN_TIPO = NULL;
  IF (TRIM(COALESCE(IN_LOCAL, '')) = '') THEN IN_LOCAL = NULL;
  FOR SELECT G.COD, M.NOMEABR, G.COD_QUEBRA,
             COALESCE(CASE :IN_QUEBRA WHEN 1 THEN A.NOME_ALMOXARIFADO WHEN 2 THEN C.NOME
                        WHEN 3 THEN P.NOME_PROGRAMA WHEN 4 THEN T.NOME WHEN 5 THEN L.NOME END, 'Não Informado'),
             G.QTDE, M.PRECO, M.QTMIN, U.NOME_UNIDADES
        FROM (SELECT X.COD, X.COD_QUEBRA, SUM(X.QT_DIA) AS QTDE
                FROM (SELECT M.COD,
                             COALESCE(CASE :IN_QUEBRA WHEN 1 THEN E.ALMO WHEN 2 THEN M.CLASSE WHEN 3 THEN MP.PROGRAMAS
                                        WHEN 4 THEN M.COD_TIPO_MEDICAMENTO WHEN 5 THEN M.LFIS END, 0) AS COD_QUEBRA,
                             COALESCE(E.QT, 0) - COALESCE((SELECT SUM(IIF(V.TIPO_OPERACAO = 'E', V.QUANT, V.QUANT * -1))
                                                             FROM VW_MOVIMENTACAO_ESTOQUE V
                                                            WHERE V.TIPO_PRODUTO = 1 AND V.CODPECA = E.COD
                                                              AND V.VALID = E.VALID AND V.LOTE = E.LOTE
                                                              AND V.ALMOX = E.ALMO
                                                              AND V.DATA BETWEEN :IN_DATA + 1 AND CURRENT_DATE), 0) AS QT_DIA
                        FROM MEDIC M
                        LEFT JOIN ESTMED E ON E.COD = M.COD
                             AND (:IN_ALMOX IS NULL OR E.ALMO IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_ALMOX)))
                        LEFT JOIN MEDPROGRAMAS MP ON :IN_QUEBRA = 3 AND MP.MEDIC = M.COD AND COALESCE(MP.EXC, 0) = 0
                             AND (:IN_PROGR IS NULL OR MP.PROGRAMAS IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_PROGR)))
                       WHERE (:IN_QUEBRA <> 1 OR E.COD IS NOT NULL)
                         AND (:IN_MEDICMNTO IS NULL OR M.COD IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_MEDICMNTO)))
                         AND (:IN_CLASSE IS NULL OR M.CLASSE IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_CLASSE)))
                         AND (:IN_PROGR IS NULL OR EXISTS (SELECT 1 FROM MEDPROGRAMAS Y
                                                            WHERE Y.MEDIC = M.COD AND COALESCE(Y.EXC, 0) = 0
                                                              AND Y.PROGRAMAS IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_PROGR))))
                         AND (:IN_TIPO IS NULL OR M.COD_TIPO_MEDICAMENTO IN (SELECT N.SEQ FROM TAB_NOME N
                                                                  JOIN TAB_TIPO TT ON TT.COD = N.TAB_TIPO_COD
                                                                 WHERE UPPER(TT.NOME) = 'TIPO_MEDICAM'
                                                                   AND N.COD IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_TIPO))))
                         AND (:IN_LOCAL IS NULL OR M.LFIS IN (SELECT OUT_INT FROM F_RETORNA_LISTA(:IN_LOCAL)))
                         AND (:IN_ATIVO IS NULL OR COALESCE(M.ATIVO, 1) = 1)) X
               GROUP BY X.COD, X.COD_QUEBRA) G
        JOIN MEDIC M ON M.COD = G.COD
        LEFT JOIN UNIDADESDEMEDIDA U ON U.CODI_UNIDADES = M.UMED
        LEFT JOIN ALMOXARIFADOS A ON :IN_QUEBRA = 1 AND A.CODI_ALMOXARIFADO = G.COD_QUEBRA
        LEFT JOIN CLASS_MED C ON :IN_QUEBRA = 2 AND C.CODRED = G.COD_QUEBRA
        LEFT JOIN PROGRAMAS P ON :IN_QUEBRA = 3 AND P.CODI_PROGRAMA = G.COD_QUEBRA
        LEFT JOIN TAB_NOME T ON :IN_QUEBRA = 4 AND T.SEQ = G.COD_QUEBRA
        LEFT JOIN CLASS_LOCALFIS L ON :IN_QUEBRA = 5 AND L.CODRED = G.COD_QUEBRA
       ORDER BY IIF(:IN_ORDENA = 0, COALESCE(CASE :IN_QUEBRA WHEN 1 THEN A.NOME_ALMOXARIFADO WHEN 2 THEN C.NOME
                        WHEN 3 THEN P.NOME_PROGRAMA WHEN 4 THEN T.NOME WHEN 5 THEN L.NOME END, 'Não Informado'), NULL),
                IIF(:IN_ORDENA = 0 AND :IN_QUEBRA <> 4, G.COD_QUEBRA, NULL),
                IIF(:IN_ORDENA = 1, G.COD, NULL),
                M.NOMEABR, G.COD, G.COD_QUEBRA
        INTO :OUT_COD_MEDICMNTO, :OUT_NOME_MEDICMNTO, :OUT_COD_QUEBRA, :OUT_NOME_QUEBRA,
             :OUT_QUANTIDADE, :OUT_VLR_UNITARIO, :OUT_QTD_MIN, :OUT_UN_MEDIDA
  DO
  BEGIN
    IF (IN_TIPO_PRECO = 1) THEN
    BEGIN
      V_PRECO = NULL;
      SELECT FIRST 1 E2.VALOR FROM ENTRADAS2 E2 JOIN ENTRADAS E ON E.CODI_ENTRADA = E2.CODENTR
       WHERE E2.CODPECA = :OUT_COD_MEDICMNTO AND E.TIPOMAT = 'Medicamento' AND COALESCE(E2.VALOR, 0) <> 0
       ORDER BY E.DATA DESC, E2.CODENTR2 DESC
        INTO :V_PRECO;
      OUT_VLR_UNITARIO = COALESCE(V_PRECO, 0);
    END
    OUT_VLR_UNITARIO = COALESCE(OUT_VLR_UNITARIO, 0);
    OUT_QTD_MIN = COALESCE(OUT_QTD_MIN, 0);
    IF (IN_QUEBRA = 1) THEN OUT_ALMOX = CAST(OUT_COD_QUEBRA AS VARCHAR(20));
    ELSE OUT_ALMOX = IN_ALMOX;
    SUSPEND;
  END
END^
