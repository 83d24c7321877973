-- The referral centre's status list shows its description in the generic
-- register of code lists.

UPDATE TAB_TIPO SET DESCR = 'Situação da Solicitação na Central de Marcação'
  WHERE NOME = 'CENTRAL_STATUS' AND (DESCR IS NULL OR DESCR = '' OR DESCR = 'CENTRAL_STATUS')^
