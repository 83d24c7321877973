// A unit, a doctor and a nurse with their procedures, patients and code
// tables for the reception window's tests.
#pragma once

#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "URecepcao.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace Recepcao {

// Decodes the literal as UTF-8, so accented texts in the tests compare equal to the window's
// QStrings whatever the platform's default encoding.
inline QString S(const char* t) { return QString::fromUtf8(t); }

// Unit 1 (08:00 to 17:00); doctor 20 (CBO 225125) and nurse 21 (223505) of
// unit 1; procedures 0301010064 (doctor, ticked by default) and 0301010072
// (doctor, not ticked), 0301100039 (nurse, ticked); patients 10 MARIA (F,
// 1980), 11 deceased, 12 inactive, 13 JOAO (M); character "ELETIVO" and
// type "CONSULTA".
inline void cria(DbConnection& db)
{
    // Shorthand for the fixed statements; the parameter list defaults to empty, so plain SQL needs
    // no second argument.
    const auto x = [&](const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); };
    // Unit 1 gets opening hours while unit 2 leaves HIA and HFA null. Units, occupations and staff
    // go in before the FUNCESP and FUNCPROCED rows that name them.
    x("INSERT INTO UPS (COD, NFAN, RAZAO, HIA, HFA) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '08:00', '17:00')");
    x("INSERT INTO UPS (COD, NFAN, RAZAO) VALUES (2, 'UBS NORTE', 'UNIDADE NORTE')");
    x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE) VALUES ('225125', 'MEDICO CLINICO', 1, 'N')");
    x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE) VALUES ('223505', 'ENFERMEIRO', 0, 'N')");
    x("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, AGENTE) VALUES ('515105', 'AGENTE COMUNITARIO', 0, 'S')");
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (20, 'DR JOSE', 'S')");
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (21, 'ENF ANA', 'S')");
    // Doctor 22 shares unit and CBO with doctor 20, which lets a test swap one doctor for the
    // other on the same FAA.
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (22, 'DR PEDRO', 'S')");
    x("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (23, 'AGENTE LUIS', 'S')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (20, 1, 1, '225125', 'S')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (21, 2, 1, '223505', 'S')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (22, 1, 1, '225125', 'S')");
    x("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (23, 3, 1, '515105', 'S')");
    for (const char* p : {"0301010064", "0301010072", "0301100039"}) {
        db.execute(S("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES (?, ?, 'S')"),
                   {S(p), S("PROCEDIMENTO ") + S(p)});
        db.execute(S("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) VALUES (?, '01', '2000-01-01')"), {S(p)});
    }
    // AUTOM decides the tick a procedure starts with: doctor 20 opens with 0301010064 at 'S' and
    // 0301010072 at 'N'.
    x("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (1, 20, 1, '0301010064', '225125', 'S')");
    x("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (2, 20, 1, '0301010072', '225125', 'N')");
    x("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (3, 21, 1, '0301100039', '223505', 'S')");
    // Doctor 22 has 0301010072 ticked by default, the one doctor 20 has unticked, so a stored row
    // tells whose default was applied.
    x("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO, AUTOM) VALUES (4, 22, 1, '0301010072', '225125', 'S')");
    // MATRIC '55' is compared after a rollback in the delete mode test; changing it here breaks
    // that check.
    x("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO, UPS, NSUS, MATRIC) "
      "VALUES (10, 'MARIA DA SILVA', '1980-05-01', 'F', 'S', 1, '700000000000001', '55')");
    // ATIVO stays 'S', so the refusal of patient 11 can come from FALECIDO alone and not from the
    // inactive check.
    x("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO, FALECIDO) "
      "VALUES (11, 'FALECIDO', '1950-01-01', 'M', 'S', 'S')");
    x("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
      "VALUES (12, 'INATIVO', '1950-01-01', 'M', 'N')");
    x("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO, UPS) "
      "VALUES (13, 'JOAO SOUZA', '1990-02-01', 'M', 'S', 1)");
    // The tests' own items in place of the lists the scripts seed.
    for (const char* tipo : {"CARATER_ATENDIMENTO", "TIPO_ATENDIMENTO"})
        db.execute(S("DELETE FROM TAB_NOME WHERE TAB_TIPO_COD IN (SELECT COD FROM TAB_TIPO WHERE NOME = ?)"), {S(tipo)});
    // The type's code is looked up by name instead of being written here. If TAB_TIPO lacks that
    // name, the SELECT yields no row and nothing is inserted, without an error.
    x("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 901, 1, 'ELETIVO', COD, 'S', 1 FROM TAB_TIPO "
      "WHERE NOME = 'CARATER_ATENDIMENTO'");
    x("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 902, 2, 'URGENCIA', COD, 'S', 1 FROM TAB_TIPO "
      "WHERE NOME = 'CARATER_ATENDIMENTO'");
    x("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 903, 1, 'CONSULTA', COD, 'S', 1 FROM TAB_TIPO "
      "WHERE NOME = 'TIPO_ATENDIMENTO'");
}

// Sets a parameter by deleting the old row, whatever its letter case, and inserting a new one.
// Calling it twice for one name, first with "S" and then with "N", leaves a single row with "N".
inline void parametro(DbConnection& db, const QString& campo, const QString& flag, int dias = 0)
{
    db.execute(S("DELETE FROM CONFIG_AUX WHERE UPPER(CAMPO) = UPPER(?)"), {campo});
    // The key is the highest COD plus one; COALESCE makes it 1 when the table is empty.
    db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG, DIAS) "
                 "VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, 'F', ?, ?)"),
               {campo, flag, dias});
}

// The session of the tests: administrator at unit 1, today.
inline void sessao()
{
    // These are globals of the data modules, so they must exist already. Some tests switch to user
    // 2 afterwards, and the next SetUp puts user 1 back.
    dmGeral->CodigoUsuario = S("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = S("1");
    dmConexao->NomeUnidade = S("UBS CENTRO");
}

inline void digita(QLineEdit* e, const QString& texto)
{
    // QLineEdit emits textEdited for typing but not for setText(), so the signal is sent by hand
    // for handlers that listen to it.
    e->setText(texto);
    Q_EMIT e->textEdited(texto);
}

inline void escolhe(QComboBox* c, const QString& texto)
{
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted here. A text not in the list gives index -1, and -1 is what the handler then
    // receives.
    c->setCurrentIndex(c->findText(texto));
    Q_EMIT c->activated(c->currentIndex());
}

// A new FAA for patient pac with doctor 20, a reason and the character.
inline void preenche(TfrmRecepcao* f, const QString& pac, const QString& motivo = S("FEBRE ALTA"))
{
    // No focus moves here, so each exit handler is called directly after its code is typed. An
    // EAbort thrown by the patient's handler would leave the rest of the form unfilled.
    digita(f->dbedtCodPac, pac);
    f->dbedtCodPacExit();
    digita(f->dbedtCodMed, S("20"));
    f->dbedtCodMedExit();
    f->dbmemMotivo->setPlainText(motivo);
    escolhe(f->cboxCarater, S("ELETIVO"));
}

} // namespace Recepcao
