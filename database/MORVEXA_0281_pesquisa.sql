-- Stored searches of the specialist centre's lookup window. A value text
-- stops just before the compared value (the window places it, before any
-- "order by"); a date text ends with the column the period applies to.
-- Each returns its key as "Código"; :pSitu, :pUnid, :pEspe and :pMedi are
-- replaced by the callers' filter rules.

CREATE TABLE PESQUISA (
  NOMEINDICE  VARCHAR(30) NOT NULL,
  NOMEPARAM   VARCHAR(40) NOT NULL,
  NOMEPESQ    VARCHAR(60),
  CONSULTA    VARCHAR(4000),
  ORDEM       SMALLINT DEFAULT 0,
  CONSTRAINT PK_PESQUISA PRIMARY KEY (NOMEINDICE, NOMEPARAM)
)^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIAGENDA', 'Nome do Paciente', 'Agendamento',
  'select ag.cod as "Código", ag.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", md.nome as "Médico", es.nome as "Especialidade", ag.sit as "Situação" from cmiagenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod left join funcionarios md on md.cod = ag.med_cod left join atividadesp es on es.cod = ag.espec_cod where ag.sit = :pSitu and upper(pa.nome_pacientes) like order by ag.data desc, ag.hora',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIAGENDA' AND NOMEPARAM = 'Nome do Paciente')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIAGENDA', 'Médico', 'Agendamento',
  'select ag.cod as "Código", ag.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", md.nome as "Médico", es.nome as "Especialidade", ag.sit as "Situação" from cmiagenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod left join funcionarios md on md.cod = ag.med_cod left join atividadesp es on es.cod = ag.espec_cod where ag.sit = :pSitu and upper(md.nome) like order by ag.data desc, ag.hora',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIAGENDA' AND NOMEPARAM = 'Médico')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIAGENDA', 'Código do Agendamento', 'Agendamento',
  'select ag.cod as "Código", ag.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", md.nome as "Médico", es.nome as "Especialidade", ag.sit as "Situação" from cmiagenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod left join funcionarios md on md.cod = ag.med_cod left join atividadesp es on es.cod = ag.espec_cod where ag.sit = :pSitu and cast(ag.cod as varchar(18)) like order by ag.cod',
  3 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIAGENDA' AND NOMEPARAM = 'Código do Agendamento')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIAGENDA', 'Data da Consulta', 'Agendamento',
  'select ag.cod as "Código", ag.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", md.nome as "Médico", es.nome as "Especialidade", ag.sit as "Situação" from cmiagenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod left join funcionarios md on md.cod = ag.med_cod left join atividadesp es on es.cod = ag.espec_cod where ag.sit = :pSitu and ag.data',
  4 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIAGENDA' AND NOMEPARAM = 'Data da Consulta')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIESPEC', 'Nome da Especialidade', 'Especialidade da CMI',
  'select a.cod as "Código", a.nome as "Especialidade" from atividadesp a where a.medico = 1 and exists (select 1 from funcesp fe where fe.codesp = a.cod and fe.unid = :pUnid) and upper(a.nome) like order by a.nome',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIESPEC' AND NOMEPARAM = 'Nome da Especialidade')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIESPEC', 'Código', 'Especialidade da CMI',
  'select a.cod as "Código", a.nome as "Especialidade" from atividadesp a where a.medico = 1 and exists (select 1 from funcesp fe where fe.codesp = a.cod and fe.unid = :pUnid) and cast(a.cod as varchar(11)) like order by a.cod',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIESPEC' AND NOMEPARAM = 'Código')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'ESPEC', 'Nome da Especialidade', 'Especialidade',
  'select a.cod as "Código", a.nome as "Especialidade" from atividadesp a where a.medico = 1 and upper(a.nome) like order by a.nome',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'ESPEC' AND NOMEPARAM = 'Nome da Especialidade')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'ESPEC', 'Código', 'Especialidade',
  'select a.cod as "Código", a.nome as "Especialidade" from atividadesp a where a.medico = 1 and cast(a.cod as varchar(11)) like order by a.cod',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'ESPEC' AND NOMEPARAM = 'Código')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'MEDICO', 'Nome do Médico', 'Médico',
  'select f.cod as "Código", f.nome as "Médico", f.cpro as "Registro" from funcionarios f where exists (select 1 from funcesp esp where esp.codfunc = f.cod and esp.unid = :pUnid and esp.codesp = :pEspe) and upper(f.nome) like order by f.nome',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'MEDICO' AND NOMEPARAM = 'Nome do Médico')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'MEDICO', 'Código', 'Médico',
  'select f.cod as "Código", f.nome as "Médico", f.cpro as "Registro" from funcionarios f where exists (select 1 from funcesp esp where esp.codfunc = f.cod and esp.unid = :pUnid and esp.codesp = :pEspe) and cast(f.cod as varchar(18)) like order by f.cod',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'MEDICO' AND NOMEPARAM = 'Código')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'UNIDADE', 'Nome da Unidade', 'Unidade',
  'select u.cod as "Código", u.nfan as "Unidade", u.codcnes as "CNES" from ups u where upper(u.nfan) like order by u.nfan',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'UNIDADE' AND NOMEPARAM = 'Nome da Unidade')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'UNIDADE', 'CNES', 'Unidade',
  'select u.cod as "Código", u.nfan as "Unidade", u.codcnes as "CNES" from ups u where u.codcnes like order by u.nfan',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'UNIDADE' AND NOMEPARAM = 'CNES')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'UNIDADE', 'Código', 'Unidade',
  'select u.cod as "Código", u.nfan as "Unidade", u.codcnes as "CNES" from ups u where cast(u.cod as varchar(11)) like order by u.cod',
  3 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'UNIDADE' AND NOMEPARAM = 'Código')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'UPS', 'Nome da Unidade', 'Unidade de Saúde',
  'select u.cod as "Código", u.nfan as "Unidade", u.codcnes as "CNES" from ups u where upper(u.nfan) like order by u.nfan',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'UPS' AND NOMEPARAM = 'Nome da Unidade')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'UPS', 'CNES', 'Unidade de Saúde',
  'select u.cod as "Código", u.nfan as "Unidade", u.codcnes as "CNES" from ups u where u.codcnes like order by u.nfan',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'UPS' AND NOMEPARAM = 'CNES')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'UPS', 'Código', 'Unidade de Saúde',
  'select u.cod as "Código", u.nfan as "Unidade", u.codcnes as "CNES" from ups u where cast(u.cod as varchar(11)) like order by u.cod',
  3 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'UPS' AND NOMEPARAM = 'Código')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'SERVIDOR', 'Nome do Servidor', 'Servidor',
  'select f.cod as "Código", f.nome as "Servidor", f.matricula as "Matrícula", f.cpf as "CPF" from funcionarios f where upper(f.nome) like order by f.nome',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'SERVIDOR' AND NOMEPARAM = 'Nome do Servidor')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'SERVIDOR', 'Matrícula', 'Servidor',
  'select f.cod as "Código", f.nome as "Servidor", f.matricula as "Matrícula", f.cpf as "CPF" from funcionarios f where upper(f.matricula) like order by f.nome',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'SERVIDOR' AND NOMEPARAM = 'Matrícula')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'SERVIDOR', 'CPF', 'Servidor',
  'select f.cod as "Código", f.nome as "Servidor", f.matricula as "Matrícula", f.cpf as "CPF" from funcionarios f where f.cpf like order by f.nome',
  3 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'SERVIDOR' AND NOMEPARAM = 'CPF')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIFAAMED', 'Nome do Paciente', 'Atendimento do Médico',
  'select ag.faa_cod as "Código", ag.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", ag.cod as "Agendamento" from cmiagenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod where ag.faa_cod is not null and ag.med_cod = :pMedi and upper(pa.nome_pacientes) like order by ag.data desc',
  1 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIFAAMED' AND NOMEPARAM = 'Nome do Paciente')^

INSERT INTO PESQUISA (NOMEINDICE, NOMEPARAM, NOMEPESQ, CONSULTA, ORDEM)
SELECT 'CMIFAAMED', 'Data do Atendimento', 'Atendimento do Médico',
  'select ag.faa_cod as "Código", ag.data as "Data", ag.hora as "Hora", pa.nome_pacientes as "Paciente", ag.cod as "Agendamento" from cmiagenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod where ag.faa_cod is not null and ag.med_cod = :pMedi and ag.data',
  2 FROM RDB$DATABASE
WHERE NOT EXISTS (SELECT 1 FROM PESQUISA WHERE NOMEINDICE = 'CMIFAAMED' AND NOMEPARAM = 'Data do Atendimento')^
