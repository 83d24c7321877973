-- The patient search by birth date lists the patients by birth date and
-- name: this index answers both the period and the order, so the first
-- rows come without reading and sorting the whole register.
CREATE INDEX IDX_PACIENTES_NASC_NOME ON PACIENTES (NASC_PACIENTES, NOME_PACIENTES)^

-- A whole card (15 characters) in the 16 of NSUS is at its start or after
-- one character: this index finds the second case as the one on NSUS finds
-- the first.
CREATE INDEX IDX_PACIENTES_NSUS_2 ON PACIENTES COMPUTED BY (SUBSTRING(NSUS FROM 2 FOR 15))^
