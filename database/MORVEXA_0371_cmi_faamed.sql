-- The doctor's attendances search of the specialist centre's patient record
-- returns the code of the consultation that window lists, as "Código" like every
-- other search.

UPDATE PESQUISA SET CONSULTA =
  'select c.cod as "Código", a.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", a.cod as "FAA" from consultanovo c join atendnovo a on a.cod = c.codrep join cmiagenda ag on ag.faa_cod = a.cod join pacientes pa on pa.codi_pacientes = a.pac where ag.sit = 2 and a.med = :pMedi and upper(pa.nome_pacientes) like order by a.data desc'
WHERE NOMEINDICE = 'CMIFAAMED' AND NOMEPARAM = 'Nome do Paciente'^

UPDATE PESQUISA SET CONSULTA =
  'select c.cod as "Código", a.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", a.cod as "FAA" from consultanovo c join atendnovo a on a.cod = c.codrep join cmiagenda ag on ag.faa_cod = a.cod join pacientes pa on pa.codi_pacientes = a.pac where ag.sit = 2 and a.med = :pMedi and a.data'
WHERE NOMEINDICE = 'CMIFAAMED' AND NOMEPARAM = 'Data do Atendimento'^
