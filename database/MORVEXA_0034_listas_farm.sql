-- Code lists of the pharmacy registers: groups of the medicine and material
-- classes, and the kinds of medicine. A list's code is the next free one, so
-- lists seeded elsewhere keep theirs. Their items are made by the users.

INSERT INTO TAB_TIPO (COD, NOME)
  SELECT COALESCE(MAX(COD), 0) + 1, 'GRUPO_CLASSE' FROM TAB_TIPO
  WHERE NOT EXISTS (SELECT 1 FROM TAB_TIPO WHERE NOME = 'GRUPO_CLASSE')^
INSERT INTO TAB_TIPO (COD, NOME)
  SELECT COALESCE(MAX(COD), 0) + 1, 'TIPO_MEDICAM' FROM TAB_TIPO
  WHERE NOT EXISTS (SELECT 1 FROM TAB_TIPO WHERE NOME = 'TIPO_MEDICAM')^
