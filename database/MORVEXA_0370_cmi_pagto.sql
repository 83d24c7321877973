-- Specialist centre: the amounts paid per speciality for a consultation and
-- a reconsultation, and the payments to its doctors.

/* Amounts per speciality: one row per speciality (its key) */

ALTER TABLE CMIVALCONS ADD COD BIGINT^
ALTER TABLE CMIVALCONS ADD USUARIO_COD BIGINT^

CREATE SEQUENCE GEN_CMIVALCONS^

CREATE TRIGGER TG_CMIVALCONS_BI FOR CMIVALCONS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.COD IS NULL) THEN
    NEW.COD = NEXT VALUE FOR GEN_CMIVALCONS;
END^

/* Payments: the code is the insert's own */

CREATE TRIGGER TG_CMIVALPAGO_BI FOR CMIVALPAGO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.COD IS NULL) THEN
    NEW.COD = NEXT VALUE FOR GEN_CMIVALPAGO;
END^

-- The appointments a payment paid, and a doctor's unpaid ones.
CREATE INDEX IDX_CMIAGENDA_PAGTO ON CMIAGENDA (PAGTO_COD)^
