-- Lists of codes given to the report queries: f_retorna_lista turns a
-- comma list ("1, 5,9") into one row per code in OUT_INT; blanks around a
-- code and empty items are ignored, a null or empty list gives no row.

CREATE PROCEDURE F_RETORNA_LISTA (
  LISTA VARCHAR(8000))
RETURNS (
  OUT_INT BIGINT)
AS
DECLARE VARIABLE V_RESTO VARCHAR(8000);
DECLARE VARIABLE V_ITEM VARCHAR(8000);
DECLARE VARIABLE V_POS INTEGER;
BEGIN
  V_RESTO = COALESCE(LISTA, '');
  WHILE (CHAR_LENGTH(V_RESTO) > 0) DO
  BEGIN
    V_POS = POSITION(',' IN V_RESTO);
    IF (V_POS = 0) THEN
    BEGIN
      V_ITEM = V_RESTO;
      V_RESTO = '';
    END
    ELSE
    BEGIN
      V_ITEM = SUBSTRING(V_RESTO FROM 1 FOR V_POS - 1);
      V_RESTO = SUBSTRING(V_RESTO FROM V_POS + 1);
    END
    V_ITEM = TRIM(V_ITEM);
    IF (V_ITEM <> '') THEN
    BEGIN
      OUT_INT = CAST(V_ITEM AS BIGINT);
      SUSPEND;
    END
  END
END^
