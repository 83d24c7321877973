-- The CadSUS import and the SUS card update look every citizen up by his
-- CadSUS user identifier: the index answers without reading every patient.

CREATE INDEX IDX_PACIENTES_ID_USUARIO ON PACIENTES (ID_USUARIO)^
