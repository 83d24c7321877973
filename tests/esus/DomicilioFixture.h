// Registers a household sheet needs (state, city, streets, a professional,
// families with their heads) and the steps of filling a valid household.
#pragma once

#include "UCadastroDomiciliar.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace DomicilioFixture {

// Seeds the rows a household sheet refers to and then drives the household form as a user would.
// Registros writes the rows through whatever executor it is given, Sessao sets the matching
// session values on dmConexao, and Preenche fills the form with the smaller helpers. The codes
// typed into the form are those of the seeded rows, so Registros has to run before Preenche, and a
// code changed in one place must change in the other.
inline QString S(const char* t) { return QString::fromUtf8(t); }

// Runs the statements on the given executor (a connection of the test).
inline void Registros(const std::function<void(const QString&)>& x)
{
    // Rows come after the ones they refer to: the state before its city, families and patients
    // before FAMILIA2. UPDATE OR INSERT with MATCHING accepts a row that is already there, where a
    // plain insert could hit a duplicate key. Street 1 has a type and street 2 has none.
    for (const char* s : {
             "INSERT INTO UPS (COD, NFAN, CODCNES) VALUES (1, 'UBS CENTRO', '1234567')",
             "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('515105', 'AGENTE COMUNITARIO', 'S')",
             "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')",
             "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '515105', 'S')",
             "UPDATE OR INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (53, 'DISTRITO FEDERAL', 'DF') MATCHING (CODI_UEFE)",
             "INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (35, 'SAO PAULO', 'SP')",
             "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (5300108, 'BRASILIA', 53)",
             "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'ASA NORTE')",
             "UPDATE OR INSERT INTO RUAS_TIPOS (CODIGO, NOME) VALUES ('X1', 'RUA') MATCHING (CODIGO)",
             "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS, COD_TIPO) VALUES (1, 'DAS FLORES', 'X1')",
             "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (2, 'SEM TIPO')",
             "INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (1, 'MICRO 1')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NSUS) VALUES (11, 'ANA CHEFE', '700000000000005')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (12, 'BRUNO CHEFE')",
             "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA ANA')",
             "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (2, 'FAMILIA BRUNO')",
             "INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (1, 11, 'S')",
             "INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (2, 12, 'S')",
             "UPDATE CONFIG SET integracao_esus_versao_api = '2.1'",
             "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) VALUES (900, 'Lcto_Retroat_FchEsus', 'D', 30)"})
        x(QString::fromUtf8(s));
}

// Writes the session straight into dmConexao, without a login. The values agree with Registros:
// unit 1 has CNES 1234567, and city 5300108 belongs to DF.
inline void Sessao()
{
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->NomeUsuario = QStringLiteral("ANA");
    dmConexao->CNESUnidade = QStringLiteral("1234567");
    dmConexao->PrefeituraUF = QStringLiteral("DF");
    dmConexao->PrefeituraCidade = QStringLiteral("5300108");
}

// QLineEdit::setText emits textChanged but not textEdited or editingFinished, so both are emitted
// here, in the order of typing and then leaving the field. The widget must be a QLineEdit, since
// the cast result is used at once.
inline void Digita(QWidget* w, const QString& t)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    e->setText(t);
    Q_EMIT e->textEdited(t);
    Q_EMIT e->editingFinished();
}

// Finds the option group by its column name. The cast is unchecked, so the name must belong to a
// TDBGrupoOpcoes.
inline void Escolhe(TfrmCadastroDomiciliar* f, const char* campo, const QVariant& v)
{
    static_cast<TDBGrupoOpcoes*>(f->Controle(QLatin1String(campo)))->Escolhe(v);
}

// Chooses by the item's data, not by its label or position; findData gives -1 for an unknown type,
// which would clear the choice. Setting the index does not emit activated, so handlers of a user's
// choice need the explicit signal.
inline void Tipo(TfrmCadastroDomiciliar* f, int tipo)
{
    auto* c = qobject_cast<QComboBox*>(f->Controle(QStringLiteral("TIPO_IMOVEL")));
    const int i = c->findData(tipo);
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

// Adds one family: its code is entered and searched first, then the moved flag and the income are
// set, and the click comes last so that it finds them all in place.
inline void AdicionaFamilia(TfrmCadastroDomiciliar* f, int familia, bool mudou = false)
{
    f->edtCodFamilia->setText(QString::number(familia));
    f->PesquisaFamilia(false);
    f->chkMudou->setChecked(mudou);
    // Picks the third entry by position, so it depends on the order of the income list.
    f->cbbRenda->setCurrentIndex(2);
    f->btnAdicionaFamilia->click();
}

// Everything a household of type "Domicílio" needs, with one family.
inline void Preenche(TfrmCadastroDomiciliar* f, int familia = 1)
{
    // As in Tipo, setting the index alone does not emit activated.
    f->dblkcbbProfissional->setCurrentIndex(0);
    Q_EMIT f->dblkcbbProfissional->activated(0);
    // Neighbourhood 1 and street 1 are rows of Registros; this street is the one with a type.
    Digita(f->Controle(QStringLiteral("COD_BAIRRO")), QStringLiteral("1"));
    Digita(f->Controle(QStringLiteral("COD_RUA")), QStringLiteral("1"));
    Digita(f->Controle(QStringLiteral("CEP")), QStringLiteral("70000000"));
    Digita(f->Controle(QStringLiteral("NUMERO")), QStringLiteral("10"));
    Tipo(f, 1);
    Escolhe(f, "COD_LOCAL_MORADIA", 83);
    Escolhe(f, "COD_SITUACAO_MORADIA_TERRA", 75);
    // Zero or less leaves the household without a family, so Preenche(f, 0) lets a case add its
    // own.
    if (familia > 0) AdicionaFamilia(f, familia);
}

} // namespace DomicilioFixture
