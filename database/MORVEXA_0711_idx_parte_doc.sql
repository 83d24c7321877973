-- A part of a CPF or a card typed in the patient search may lie anywhere in
-- the value. Every occurrence begins at most two characters before one of
-- the positions 1, 4, 7, ... of the value, so these indexes on the value
-- from those positions on (the indexes on CPF and NSUS give position 1)
-- bring the few candidates without reading the whole register.
CREATE INDEX IDX_PACIENTES_CPF_DE4 ON PACIENTES COMPUTED BY (SUBSTRING(CPF FROM 4))^
CREATE INDEX IDX_PACIENTES_CPF_DE7 ON PACIENTES COMPUTED BY (SUBSTRING(CPF FROM 7))^
CREATE INDEX IDX_PACIENTES_NSUS_DE4 ON PACIENTES COMPUTED BY (SUBSTRING(NSUS FROM 4))^
CREATE INDEX IDX_PACIENTES_NSUS_DE7 ON PACIENTES COMPUTED BY (SUBSTRING(NSUS FROM 7))^
CREATE INDEX IDX_PACIENTES_NSUS_DE10 ON PACIENTES COMPUTED BY (SUBSTRING(NSUS FROM 10))^
CREATE INDEX IDX_PACIENTES_NSUS_DE13 ON PACIENTES COMPUTED BY (SUBSTRING(NSUS FROM 13))^
