-- Entries and exits summary of the medicines: per medicine the balance
-- before the period, the entries and exits of the period and the balance at
-- its end, each as a quantity and a value.
--
-- Movements are those of the stock movement view (incoming: initial loads,
-- entries, transfers received, inclusion adjustments, returns of
-- dispensings; outgoing: dispensings, exits, transfers sent, exclusion
-- adjustments, returns of entries), counted in the listed warehouses.
-- The lists are comma lists of codes and ranges ("1, 3, 5-8"); a null or
-- blank list means all.
-- Medicine types are the codes of the TIPO_MEDICAM list (MEDIC keeps the
-- row's SEQ).
--
-- Prices: with IN_TIPO_PRECO 'ULTIMA_ENTRADA' the opening balance is valued
-- at the unit value of the medicine's last entry (any warehouse) dated
-- before the initial date, and the period's figures at that of its last
-- entry up to the final date; with IN_CONSIDERAR_ENTR_VLR_ZERADO 'N' entries
-- of value zero (or none) are passed over. A medicine without such an entry,
-- and every medicine when IN_TIPO_PRECO is another value or null, is valued
-- at its register price (MEDIC.PRECO).
--
-- Transfers: with IN_CONSIDERAR_TRANSFER 'S' (or null) a transfer is an exit
-- of the sending and an entry of the receiving warehouse; with 'N' the
-- transfers between two counted warehouses (every transfer when no
-- warehouse is listed) are left out, as they move stock inside the
-- selection, and only those with one end outside it count.
--
-- A medicine with no balance before the period and no movement in it gives
-- no row. Rows come in code order.

-- The codes and ranges of a comma list ("1, 3, 5-8") as rows of the first
-- and last code; items that are neither give no row.
CREATE PROCEDURE F_LISTA_FAIXAS (
  LISTA VARCHAR(8000))
RETURNS (
  OUT_INI BIGINT,
  OUT_FIM BIGINT)
AS
DECLARE VARIABLE V_INT BIGINT;
DECLARE VARIABLE V_STR VARCHAR(100);
DECLARE VARIABLE V_POS INTEGER;
DECLARE VARIABLE V_A VARCHAR(100);
DECLARE VARIABLE V_B VARCHAR(100);
BEGIN
  FOR SELECT OUT_INT, OUT_STR FROM F_RETORNA_LISTA(:LISTA) INTO :V_INT, :V_STR DO
  BEGIN
    IF (V_INT IS NOT NULL) THEN
    BEGIN
      OUT_INI = V_INT;
      OUT_FIM = V_INT;
      SUSPEND;
    END
    ELSE
    BEGIN
      V_POS = POSITION('-' IN V_STR);
      IF (V_POS > 1) THEN
      BEGIN
        V_A = TRIM(SUBSTRING(V_STR FROM 1 FOR V_POS - 1));
        V_B = TRIM(SUBSTRING(V_STR FROM V_POS + 1));
        IF (CHAR_LENGTH(V_A) BETWEEN 1 AND 18 AND CHAR_LENGTH(V_B) BETWEEN 1 AND 18
            AND V_A SIMILAR TO '[0-9]+' AND V_B SIMILAR TO '[0-9]+') THEN
        BEGIN
          OUT_INI = MINVALUE(CAST(V_A AS BIGINT), CAST(V_B AS BIGINT));
          OUT_FIM = MAXVALUE(CAST(V_A AS BIGINT), CAST(V_B AS BIGINT));
          SUSPEND;
        END
      END
    END
  END
END^

CREATE PROCEDURE F_RESUMO_ENTRADAS_SAIDAS_MEDIC (
  IN_DATA_INICIAL                DATE,
  IN_DATA_FINAL                  DATE,
  IN_LIST_ALMOXARIFADOS          VARCHAR(1000),
  IN_LIST_MEDICAMENTOS           VARCHAR(1000),
  IN_LIST_CLASSES                VARCHAR(1000),
  IN_LIST_TIPO_MEDIC             VARCHAR(1000),
  IN_TIPO_PRECO                  VARCHAR(20),
  IN_CONSIDERAR_TRANSFER         DOM_BOOLEAN,
  IN_CONSIDERAR_ENTR_VLR_ZERADO  DOM_BOOLEAN)
RETURNS (
  OUT_COD                         BIGINT,
  OUT_NOME                        VARCHAR(100),
  OUT_PRECO_CALC_VLR_SLD_INICIAL  DOUBLE PRECISION,
  OUT_PRECO_CALC_VLR_PERIODO      DOUBLE PRECISION,
  OUT_SLD_INICIAL_QTDE            DOUBLE PRECISION,
  OUT_SLD_INICIAL_VLR             DOUBLE PRECISION,
  OUT_ENTRADAS_QTDE               DOUBLE PRECISION,
  OUT_ENTRADAS_VLR                DOUBLE PRECISION,
  OUT_SAIDAS_QTDE                 DOUBLE PRECISION,
  OUT_SAIDAS_VLR                  DOUBLE PRECISION,
  OUT_SLD_FINAL_QTDE              DOUBLE PRECISION,
  OUT_SLD_FINAL_VLR               DOUBLE PRECISION)
AS
DECLARE VARIABLE V_ALMOX VARCHAR(8000);
DECLARE VARIABLE V_ALMOX_COD BIGINT;
DECLARE VARIABLE V_MEDIC SMALLINT;
DECLARE VARIABLE V_CLASSE SMALLINT;
DECLARE VARIABLE V_TIPO SMALLINT;
DECLARE VARIABLE V_TRANSF CHAR(1);
DECLARE VARIABLE V_ZERADO CHAR(1);
DECLARE VARIABLE V_ULTIMA SMALLINT;
DECLARE VARIABLE V_COD INTEGER;
DECLARE VARIABLE V_TIPO_MED INTEGER;
DECLARE VARIABLE V_CLASSE_MED INTEGER;
DECLARE VARIABLE V_PRECO_CAD DOUBLE PRECISION;
DECLARE VARIABLE V_PRECO DOUBLE PRECISION;
BEGIN
  IF (IN_DATA_INICIAL IS NULL OR IN_DATA_FINAL IS NULL) THEN EXIT;
  -- The listed warehouses that exist, as ',1,5,9,' (',' when none does).
  V_ALMOX = NULL;
  IF (EXISTS (SELECT 1 FROM F_RETORNA_LISTA(:IN_LIST_ALMOXARIFADOS))) THEN
  BEGIN
    V_ALMOX = ',';
    FOR SELECT A.CODI_ALMOXARIFADO FROM ALMOXARIFADOS A
         WHERE EXISTS (SELECT 1 FROM F_LISTA_FAIXAS(:IN_LIST_ALMOXARIFADOS) F
                        WHERE A.CODI_ALMOXARIFADO BETWEEN F.OUT_INI AND F.OUT_FIM)
          INTO :V_ALMOX_COD DO
      V_ALMOX = V_ALMOX || V_ALMOX_COD || ',';
  END
  V_MEDIC = IIF(EXISTS (SELECT 1 FROM F_RETORNA_LISTA(:IN_LIST_MEDICAMENTOS)), 1, 0);
  V_CLASSE = IIF(EXISTS (SELECT 1 FROM F_RETORNA_LISTA(:IN_LIST_CLASSES)), 1, 0);
  V_TIPO = IIF(EXISTS (SELECT 1 FROM F_RETORNA_LISTA(:IN_LIST_TIPO_MEDIC)), 1, 0);
  V_TRANSF = COALESCE(IN_CONSIDERAR_TRANSFER, 'S');
  V_ZERADO = COALESCE(IN_CONSIDERAR_ENTR_VLR_ZERADO, 'S');
  V_ULTIMA = IIF(UPPER(TRIM(COALESCE(IN_TIPO_PRECO, ''))) = 'ULTIMA_ENTRADA', 1, 0);

  FOR SELECT G.COD, M.NOMEABR, M.PRECO, M.CLASSE, M.COD_TIPO_MEDICAMENTO, G.INI, G.ENT, G.SAI
        FROM (SELECT X.COD, SUM(X.INI) AS INI, SUM(X.ENT) AS ENT, SUM(X.SAI) AS SAI
                FROM (SELECT V.CODPECA AS COD,
                             IIF(V.DATA < :IN_DATA_INICIAL, IIF(V.TIPO_OPERACAO = 'E', V.QUANT, -V.QUANT), 0) AS INI,
                             IIF(V.DATA >= :IN_DATA_INICIAL AND V.TIPO_OPERACAO = 'E', V.QUANT, 0) AS ENT,
                             IIF(V.DATA >= :IN_DATA_INICIAL AND V.TIPO_OPERACAO <> 'E', V.QUANT, 0) AS SAI
                        FROM VW_MOVIMENTACAO_ESTOQUE V
                       WHERE V.TIPO_PRODUTO = 1 AND V.DATA <= :IN_DATA_FINAL
                         AND (:V_TRANSF <> 'N' OR V.ORIGEM <> 'TRF')
                         AND (:V_ALMOX IS NULL OR POSITION(',' || V.ALMOX || ',' IN :V_ALMOX) > 0)
                      UNION ALL
                      -- transfers with one end outside the counted warehouses
                      SELECT T2.ITEM,
                             IIF(T.DATA < :IN_DATA_INICIAL, IIF(POSITION(',' || T.DESTIN || ',' IN :V_ALMOX) > 0,
                                                                T2.QUANT, -T2.QUANT), 0),
                             IIF(T.DATA >= :IN_DATA_INICIAL AND POSITION(',' || T.DESTIN || ',' IN :V_ALMOX) > 0,
                                 T2.QUANT, 0),
                             IIF(T.DATA >= :IN_DATA_INICIAL AND POSITION(',' || T.REMET || ',' IN :V_ALMOX) > 0,
                                 T2.QUANT, 0)
                        FROM TRANSFER T JOIN TRANSFER2 T2 ON T2.CODTRANSFER = T.COD
                       WHERE :V_TRANSF = 'N' AND :V_ALMOX IS NOT NULL
                         AND T.TIPOITENS = 'Medicamento' AND T.DATA <= :IN_DATA_FINAL
                         AND IIF(POSITION(',' || T.DESTIN || ',' IN :V_ALMOX) > 0, 1, 0)
                             <> IIF(POSITION(',' || T.REMET || ',' IN :V_ALMOX) > 0, 1, 0)) X
               GROUP BY X.COD) G
        JOIN MEDIC M ON M.COD = G.COD
       WHERE G.INI <> 0 OR G.ENT <> 0 OR G.SAI <> 0
       ORDER BY G.COD
        INTO :OUT_COD, :OUT_NOME, :V_PRECO_CAD, :V_CLASSE_MED, :V_TIPO_MED,
             :OUT_SLD_INICIAL_QTDE, :OUT_ENTRADAS_QTDE, :OUT_SAIDAS_QTDE
  DO
  BEGIN
    IF ((V_MEDIC = 0 OR EXISTS (SELECT 1 FROM F_LISTA_FAIXAS(:IN_LIST_MEDICAMENTOS) F
                                 WHERE :OUT_COD BETWEEN F.OUT_INI AND F.OUT_FIM))
        AND (V_CLASSE = 0 OR EXISTS (SELECT 1 FROM F_LISTA_FAIXAS(:IN_LIST_CLASSES) F
                                      WHERE :V_CLASSE_MED BETWEEN F.OUT_INI AND F.OUT_FIM))
        AND (V_TIPO = 0 OR EXISTS (SELECT 1 FROM TAB_NOME N JOIN TAB_TIPO TT ON TT.COD = N.TAB_TIPO_COD
                                    WHERE N.SEQ = :V_TIPO_MED AND UPPER(TT.NOME) = 'TIPO_MEDICAM'
                                      AND EXISTS (SELECT 1 FROM F_LISTA_FAIXAS(:IN_LIST_TIPO_MEDIC) F
                                                   WHERE N.COD BETWEEN F.OUT_INI AND F.OUT_FIM)))) THEN
    BEGIN
      V_COD = OUT_COD;
      V_PRECO_CAD = COALESCE(V_PRECO_CAD, 0);
      OUT_PRECO_CALC_VLR_SLD_INICIAL = V_PRECO_CAD;
      OUT_PRECO_CALC_VLR_PERIODO = V_PRECO_CAD;
      IF (V_ULTIMA = 1) THEN
      BEGIN
        V_PRECO = NULL;
        SELECT FIRST 1 COALESCE(E2.VALOR, 0) FROM ENTRADAS2 E2 JOIN ENTRADAS E ON E.CODI_ENTRADA = E2.CODENTR
         WHERE E2.CODPECA = :V_COD AND E.TIPOMAT = 'Medicamento' AND E.DATA < :IN_DATA_INICIAL
           AND (:V_ZERADO = 'S' OR COALESCE(E2.VALOR, 0) <> 0)
         ORDER BY E.DATA DESC, E2.CODENTR2 DESC
          INTO :V_PRECO;
        OUT_PRECO_CALC_VLR_SLD_INICIAL = COALESCE(V_PRECO, V_PRECO_CAD);
        V_PRECO = NULL;
        SELECT FIRST 1 COALESCE(E2.VALOR, 0) FROM ENTRADAS2 E2 JOIN ENTRADAS E ON E.CODI_ENTRADA = E2.CODENTR
         WHERE E2.CODPECA = :V_COD AND E.TIPOMAT = 'Medicamento' AND E.DATA <= :IN_DATA_FINAL
           AND (:V_ZERADO = 'S' OR COALESCE(E2.VALOR, 0) <> 0)
         ORDER BY E.DATA DESC, E2.CODENTR2 DESC
          INTO :V_PRECO;
        OUT_PRECO_CALC_VLR_PERIODO = COALESCE(V_PRECO, V_PRECO_CAD);
      END
      OUT_SLD_FINAL_QTDE = OUT_SLD_INICIAL_QTDE + OUT_ENTRADAS_QTDE - OUT_SAIDAS_QTDE;
      OUT_SLD_INICIAL_VLR = OUT_SLD_INICIAL_QTDE * OUT_PRECO_CALC_VLR_SLD_INICIAL;
      OUT_ENTRADAS_VLR = OUT_ENTRADAS_QTDE * OUT_PRECO_CALC_VLR_PERIODO;
      OUT_SAIDAS_VLR = OUT_SAIDAS_QTDE * OUT_PRECO_CALC_VLR_PERIODO;
      OUT_SLD_FINAL_VLR = OUT_SLD_FINAL_QTDE * OUT_PRECO_CALC_VLR_PERIODO;
      SUSPEND;
    END
  END
END^
