-- The statuses of a patient on a group attendance sheet: a code list whose
-- items each municipality keeps in the generic register.

INSERT INTO TAB_TIPO (COD, NOME, DESCR)
  SELECT (SELECT COALESCE(MAX(COD), 0) + 1 FROM TAB_TIPO), 'STATUS_FAA', 'Status do Paciente na FAA em Grupo'
  FROM RDB$DATABASE
  WHERE NOT EXISTS (SELECT 1 FROM TAB_TIPO WHERE NOME = 'STATUS_FAA')^
