// The batch exporter's test fixture: a session with the city, the unit, two
// warehouses, suppliers and medicines, and helpers that add entries and
// consult a month and kind.
#pragma once

#include "TestDb.h"

#include "HorusServico.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExportacaoHORUSv2.h"

#include <QComboBox>
#include <QLineEdit>

namespace horus_teste {

// Prepares a database and running modules in which the exporter window can be driven from code.
// Setup starts the modules, fills the tables and sets the local settings; the entry helper then
// adds rows that refer to those fixed codes, and the consultation helper fills in the window's
// fields and calls its button handler. Entries have to be added before the consultation that
// should find them. A derived fixture has to run this setup before its own steps, because those
// use the modules and rows made here.
inline QString S(const char* t) { return QString::fromUtf8(t); }

class HorusJanelaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        // The helpers rely on these codes: entries use warehouse 5 and supplier 1, medicines 10
        // and 11 are marked 'S' with different CATMAT codes, and 12 is marked 'N'.
        for (const char* sql : {
                 "INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('CIDADE', 4106902)",
                 "INSERT INTO UPS (COD, CODCNES, CODSIA) VALUES (1, '0012345', '7654321')",
                 "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO_ESTABELECIMENTO) VALUES (5, 'CENTRAL', 'F')",
                 "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO_ESTABELECIMENTO) VALUES (6, 'POSTO', 'X')",
                 "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, CNPJ_FORNECEDORES, FORNEC_INTERNACIONAL) "
                 "VALUES (1, 'DISTRIBUIDORA', '11222333000144', 'N')",
                 "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, FORNEC_INTERNACIONAL) VALUES (2, 'ACME LTD', 'S')",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE, PRECO) VALUES (10, 'A', 'S', '123', 'B', 1, 1.5)",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE) VALUES (11, 'E', 'S', '456', 'E', 2)",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO) VALUES (12, 'FORA', 'N', '789', 'B')",
                 "INSERT INTO UEFE (CODI_UEFE, SIGL_UEFE) VALUES (41, 'PR')",
             })
            db.execute(QString::fromUtf8(sql));
        TConfigLocal::SetValue(QStringLiteral("pasta_dados"), dir->filePath(QStringLiteral("dados")));
        TConfigLocal::SetValue(QStringLiteral("horus_namespace"), HorusServico::RaizNamespace());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    // One entry of the given type with n items of medicine 10 in warehouse 5.
    void entrada(qint64 cod, const char* data, const char* tipo, int itens, const char* marca = "'N'", int medic = 10)
    {
        // A null tipo is stored as NULL, which gives an entry without a type.
        db.execute(S("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
                     "VALUES (?, ?, 5, ?, 'Medicamento', 1, 'NF-9')"),
                   {cod, S(data), tipo ? QVariant(S(tipo)) : QVariant()});
        // MATCHING makes this repeatable: a second entry of the same medicine updates its stock
        // row instead of inserting a duplicate.
        db.execute(S("UPDATE OR INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (?, 'L1', '2026-01-31', 5, 100) MATCHING (COD, LOTE, VALID, ALMO)"),
                   {medic});
        // marca is pasted in as SQL text, so it carries its own quotes ("'S'").
        for (int i = 0; i < itens; ++i)
            db.execute(S("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (?, ?, '2026-01-31', 'L1', 3, %1)")
                           .arg(QLatin1String(marca)),
                       {cod, medic});
    }
    void consulta(TfrmExportacaoHORUSv2& f, const char* competencia, int tipo)
    {
        f.edtCompetencia->setText(S(competencia));
        // Kinds count from 1 and the combo from 0, so kind 1 selects index 0.
        f.cbxTipoEnvio->setCurrentIndex(tipo - 1);
        f.btnConsDadosClick();
    }
};

} // namespace horus_teste
