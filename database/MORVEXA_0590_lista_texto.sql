-- f_retorna_lista gives each item of the comma list also as text: OUT_STR
-- is the item without its surrounding blanks (at most 100 characters), so a
-- list of text codes (the books of the controlled medicines) splits too.
-- OUT_INT is the item as a whole number, or null when the item is not one;
-- blanks around an item and empty items are ignored as before.

ALTER PROCEDURE F_RETORNA_LISTA (
  LISTA VARCHAR(8000))
RETURNS (
  OUT_INT BIGINT,
  OUT_STR VARCHAR(100))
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
      OUT_STR = SUBSTRING(V_ITEM FROM 1 FOR 100);
      OUT_INT = NULL;
      IF (CHAR_LENGTH(V_ITEM) <= 18 AND V_ITEM SIMILAR TO '\-?[0-9]+' ESCAPE '\') THEN
        OUT_INT = CAST(V_ITEM AS BIGINT);
      SUSPEND;
    END
  END
END^
