-- The patient's race/colour is the national code (3 Parda, 4 Amarela): the BPA
-- file, the printed sheets, the CadSUS import and the e-SUS sheets all read it
-- so. The list first seeded 3 and 4 the other way round; the names that still
-- read as seeded follow the code. Names an installation changed stay.
UPDATE TAB_NOME SET NOME = '3 - Parda'
  WHERE COD = 3 AND NOME = '3 - Amarela'
    AND TAB_TIPO_COD = (SELECT COD FROM TAB_TIPO WHERE NOME = 'RACA_COR')^
UPDATE TAB_NOME SET NOME = '4 - Amarela'
  WHERE COD = 4 AND NOME = '4 - Parda'
    AND TAB_TIPO_COD = (SELECT COD FROM TAB_TIPO WHERE NOME = 'RACA_COR')^
