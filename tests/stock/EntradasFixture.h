// The entry windows' pharmacy: the dispensing fixture's warehouse, patients
// and medicines, a distributor of kind "Farmacia", barcodes and materials.
#pragma once

#include "DistribuicaoFixture.h"

#include "UEntradasMedicamento.h"
#include "UExclusaoProibida.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

namespace Entradas {

using namespace Farmacia;

// Set once when the test program starts; a year ahead, so an item typed with it is not refused as
// expired.
inline const QDate Validade = QDate::currentDate().addYears(1);

// The dispensing data must go in first: the updates below need medicines 5 and 6 to exist, since
// an UPDATE that matches no row changes nothing and raises no error.
inline void cria(DbConnection& db)
{
    Farmacia::cria(db);
    const auto x = [&](const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); };
    x(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO, DISTRIBUIDOR, CNPJ_FORNECEDORES) "
                     "VALUES (30, 'DISTRIBUIDORA SAUDE', 'Farmacia', 'S', '12345678000195')"));
    x(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (31, 'AUTO PECAS', 'Transporte')"));
    x(QStringLiteral("UPDATE MEDIC SET CODB = '7891000000001' WHERE COD = 5"));
    x(QStringLiteral("UPDATE MEDIC SET CODB = '7891000000002' WHERE COD = 6"));
    // A known starting price lets a test tell a price set by an entry, such as 1.5, from one left
    // alone or rolled back to 0.5.
    x(QStringLiteral("UPDATE MEDIC SET PRECO = 0.5"));
}

class EntradaTestBase : public JanelaEstoqueTest {
protected:
    void SetUp() override
    {
        JanelaEstoqueTest::SetUp();
        // A fatal assertion returns only from the function it is in, so a failed base set-up has
        // to be noticed here before the connection is used.
        if (HasFatalFailure()) return;
        dmConexao->PrefeituraNome = QStringLiteral("PREFEITURA DE TESTE");
        cria(db);
    }
    void fecha() override { form.reset(); }
    template <class T>
    T* abre(std::unique_ptr<T>& f) { return Farmacia::abre(f); }
    TfrmEntradaMedicamentos* abre() { return abre(form); }
    QString shown() const { return dialogs->texts().join(QLatin1Char('|')); }

    static void tipo(TfrmEntradaEstoque* f, const QString& t)
    {
        f->cmbTipo->setCurrentIndex(f->cmbTipo->findText(t));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to run what the window does on a choice.
        Q_EMIT f->cmbTipo->activated(f->cmbTipo->currentIndex());
    }
    static void fornecedor(TfrmEntradaEstoque* f, const QString& cod)
    {
        digita(f->dbedtCodFornec, cod);
        f->dbedtCodFornecExit();
    }
    // Writes the dataset field, not the edit; a test that also depends on the edit's text sets
    // that itself.
    static void data(TfrmEntradaEstoque* f, const QDate& d)
    {
        f->dbedtDataEnter();
        f->cdsEntrada->SetValue(QStringLiteral("DATA"), d);
    }
    // A medicine line as typed: code, quantity, value, batch, validity.
    static void item(TfrmEntradaMedicamentos* f, const QString& cod, const QString& quant, const QString& valor,
                     const QString& lote, const QString& validade)
    {
        f->edtCodigoPeca->setText(cod);
        f->edtCodigoPecaExit();
        f->edtQuantidade->setText(quant);
        f->edtValorEsq->setText(valor);
        f->edtValorEsqExit();
        f->edtLote->setText(lote);
        f->edtValidade->setText(validade);
        f->btnMaisClick();
    }
    static QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

    std::unique_ptr<TfrmEntradaMedicamentos> form;
};

} // namespace Entradas
