// "Importa Estabelecimentos": the economic units of the municipal tax system
// (listed in TIMPESTAB when the window opens); Enter or a double click brings
// the current unit into the establishment register as a new establishment
// with its activities. Typing locates a unit by the start of its name.
#pragma once

#include "fCustomBase.h"

#include <functional>
#include <memory>

class QTableView;
class TConexaoTributos;

class TfrmImportaEstabTributo : public TfrmCustomBase {
    Q_OBJECT
public:
    static const QString TituloBase;   // "Importa Estabelecimentos -"

    TfrmImportaEstabTributo(QWidget* owner, std::shared_ptr<TConexaoTributos> conexao);
    // The registers' "Importar": the window owned by the register, its list
    // read; null (reported) when the tax system cannot be read.
    static TfrmImportaEstabTributo* Abre(QWidget* dono, std::shared_ptr<TConexaoTributos> conexao,
                                         std::function<void(qint64)> aoImportar);
    // Puts the register's "Importar" beside its "Excluir".
    static void PoeAoLado(QWidget* referencia, QWidget* botao);
    ~TfrmImportaEstabTributo() override;

    TClientDataSet* cdsLista;
    QTableView* dbgLista;
    // Told the new establishment's code after an import.
    std::function<void(qint64)> AoImportar;

    // Fills the list from the tax system's units; false (reported) when it cannot be read.
    bool CarregaLista();
    // Imports the unit of the current row, then closes; the new code (-1 when refused).
    qint64 ImportaAtual();
    // Imports the unit with that number; the new code (-1 when refused, reported).
    qint64 ImportaEconomico(qlonglong numero);

    bool SalvaPendencias(bool Pergunta) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

private:
    void localiza();
    void esvaziaLista();
    std::shared_ptr<TConexaoTributos> m_conexao;
};
