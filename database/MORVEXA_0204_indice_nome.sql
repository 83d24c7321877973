-- The patient search finds a name by its beginning whatever its case:
-- the index on the upper-cased name answers "upper(nome_pacientes)
-- starting with ..." (the same expression) without reading every patient.

CREATE INDEX IDX_PACIENTES_NOME_UPPER ON PACIENTES COMPUTED BY (UPPER(NOME_PACIENTES))^
