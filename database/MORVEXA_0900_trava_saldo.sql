-- A balance row moved by several workstations at once. The row is locked as
-- it stands before it is checked and changed: the lock waits for any
-- workstation that is changing it and takes its newest committed balance, so
-- the check and the change act on one version of the row. Without the lock, a
-- read committed UPDATE of a row that others were changing could meet their
-- newer version ("update conflicts with concurrent update") or lose the
-- version it had read while the engine chased it ("no current record for
-- fetch operation"). An exit the lot cannot cover leaves the row as it was and
-- raises EXCEPT_SALDO_INSUFICIENTE with the balance read under the lock; an
-- entry into a lot without a row creates it.

CREATE EXCEPTION EXCEPT_SALDO_OCUPADO 'O saldo do lote está sendo alterado por outra estação.'^

ALTER PROCEDURE PR_ESTOQUE_MOVE_LOTE (
  IN_TIPO_ESTOQUE  SMALLINT,
  IN_COD           INTEGER,
  IN_ALMO          INTEGER,
  IN_LOTE          VARCHAR(10),
  IN_VALID         DATE,
  IN_QTD           INTEGER,
  IN_USU           INTEGER)
AS
DECLARE VARIABLE V_SALDO INTEGER;
DECLARE VARIABLE V_NOME VARCHAR(100);
DECLARE VARIABLE V_ACHOU SMALLINT;
DECLARE VARIABLE V_VEZ SMALLINT;
BEGIN
  IF (COALESCE(IN_QTD, 0) = 0) THEN
    EXIT;
  V_ACHOU = 0;
  V_VEZ = 0;
  -- The lock passes over a row whose version it could not hold while others
  -- changed it: a row that is there is locked again, a few times, and then
  -- left to the caller, who writes the whole movement again.
  WHILE (V_ACHOU = 0 AND V_VEZ < 5) DO
  BEGIN
    V_VEZ = V_VEZ + 1;
    V_SALDO = NULL;
    IF (IN_TIPO_ESTOQUE = 1) THEN
      SELECT QT FROM ESTMED
       WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID
        WITH LOCK
        INTO :V_SALDO;
    ELSE
      SELECT QT FROM ESTMAT
       WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID
        WITH LOCK
        INTO :V_SALDO;
    IF (V_SALDO IS NOT NULL) THEN
      V_ACHOU = 1;
    ELSE IF (IN_TIPO_ESTOQUE = 1 AND NOT EXISTS (SELECT 1 FROM ESTMED
               WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID)) THEN
      V_VEZ = 99;
    ELSE IF (IN_TIPO_ESTOQUE <> 1 AND NOT EXISTS (SELECT 1 FROM ESTMAT
               WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID)) THEN
      V_VEZ = 99;
  END
  IF (V_ACHOU = 0 AND V_VEZ < 99) THEN
    EXCEPTION EXCEPT_SALDO_OCUPADO;

  IF (V_ACHOU = 1 AND V_SALDO + IN_QTD >= 0) THEN
  BEGIN
    IF (IN_TIPO_ESTOQUE = 1) THEN
      UPDATE ESTMED SET QT = QT + :IN_QTD, USU = :IN_USU
       WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID;
    ELSE
      UPDATE ESTMAT SET QT = QT + :IN_QTD, USU = :IN_USU
       WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID;
    EXIT;
  END

  IF (V_ACHOU = 0 AND IN_QTD > 0) THEN
  BEGIN
    -- the first entry of the lot; one that committed meanwhile is added to
    BEGIN
      IF (IN_TIPO_ESTOQUE = 1) THEN
        INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT, USU)
        VALUES (:IN_COD, :IN_LOTE, :IN_VALID, :IN_ALMO, :IN_QTD, :IN_USU);
      ELSE
        INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT, USU)
        VALUES (:IN_COD, :IN_LOTE, :IN_VALID, :IN_ALMO, :IN_QTD, :IN_USU);
      WHEN GDSCODE UNIQUE_KEY_VIOLATION DO
        IF (IN_TIPO_ESTOQUE = 1) THEN
          UPDATE ESTMED SET QT = QT + :IN_QTD, USU = :IN_USU
           WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID;
        ELSE
          UPDATE ESTMAT SET QT = QT + :IN_QTD, USU = :IN_USU
           WHERE COD = :IN_COD AND ALMO = :IN_ALMO AND LOTE = :IN_LOTE AND VALID = :IN_VALID;
    END
    EXIT;
  END

  -- An exit the lot cannot cover, or from a lot without a row: one
  -- sentence for medicines and materials.
  IF (IN_TIPO_ESTOQUE = 1) THEN
    SELECT NOMEABR FROM MEDIC WHERE COD = :IN_COD INTO :V_NOME;
  ELSE
    SELECT NOMEABR FROM MATERIAL WHERE COD = :IN_COD INTO :V_NOME;
  EXCEPTION EXCEPT_SALDO_INSUFICIENTE
    TRIM(IIF(IN_TIPO_ESTOQUE = 1, 'O medicamento', 'O material')) || ' ' || IN_COD || ' - ' || COALESCE(TRIM(V_NOME), '')
    || ', lote ' || IN_LOTE
    || ', validade ' || LPAD(EXTRACT(DAY FROM IN_VALID), 2, '0') || '/' || LPAD(EXTRACT(MONTH FROM IN_VALID), 2, '0')
    || '/' || EXTRACT(YEAR FROM IN_VALID) || ', não possui saldo suficiente no almoxarifado ' || IN_ALMO
    || ' (saldo ' || COALESCE(V_SALDO, 0) || ', quantidade ' || (-IN_QTD) || ').';
END^
