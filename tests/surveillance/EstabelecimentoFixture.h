// The establishment register on a database with two activities, two
// establishment vehicles and a pest-control company.
#pragma once

#include "TestDb.h"

#include "Abort.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstabelecimento.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

// Prepares the establishment register for tests in two steps: lookup rows go into the database,
// then a new establishment is filled in through the window. The order matters, because the second
// step enters activities 1 and 2, vehicle 10 and company 5, which the first one stores. Neither
// step saves the establishment; the caller presses the save button.
inline void CadastrosDeEstabelecimento(DbConnection& db)
{
    for (const char* sql : {
             "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
             "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (2, 'CONFEITARIA')",
             "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (10, 'V', 'AAA1111', 'FURGAO', 'S')",
             "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (11, 'V', 'BBB2222', 'CAMINHAO', 'S')",
             "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (5, 'DEDETIZADORA SUL', 'Serviço')",
         })
        db.execute(QString::fromUtf8(sql));
}

// Fills a new establishment of the window with a name, the main activity
// and one row of every list it saves.
inline void PreencheEstabelecimento(TfrmEstabelecimento* f, const QString& razao)
{
    auto digita = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    };
    digita(f->dbedtRazao, razao);
    digita(f->dbedtAtip, QStringLiteral("1"));
    f->dbedtAtipExit();
    f->edtCodAtiSec->setText(QStringLiteral("2"));
    f->btnAdicionaAtiSecClick();
    // The contact's name carries the establishment's name, so a saved row can be traced to the
    // establishment it was entered for.
    f->edtNomeContato->setText(QStringLiteral("MARIA ") + razao);
    f->btnAdicionaContatoClick();
    f->edtCodVeiculo->setText(QStringLiteral("10"));
    // setText moves no focus, so the exit handler is called by hand before the row is added, as
    // for the company below.
    f->edtCodVeiculoExit();
    f->btnAdicionaVeiculoClick();
    f->edtCodFornec->setText(QStringLiteral("5"));
    f->edtCodFornecExit();
    f->edtPragaEmissao->setText(QStringLiteral("01/02/2026"));
    f->edtPragaValidade->setText(QStringLiteral("01/02/2027"));
    f->btnAdicionaPragaClick();
    // The fire brigade certificate takes a free text where the pest-control one takes a company
    // code. Both end up in ESTAB_PRAGA, told apart by TIPO 'B' and 'P'.
    f->mmBombeiro->setPlainText(QStringLiteral("AUTO DE VISTORIA DO CORPO DE BOMBEIROS"));
    f->edtBombEmissao->setText(QStringLiteral("01/03/2026"));
    f->edtBombValidade->setText(QStringLiteral("01/03/2027"));
    f->btnAdicionaBombeiroClick();
}
