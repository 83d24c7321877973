// What the inventory windows share: the two kinds of stock (medicines and
// materials) with their tables and words, the warehouses a user may see, the
// place-and-date line of the receipts, and the statements of a save run one
// after the other in the save's transaction.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

class DbTransaction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QWidget;

// One kind of stock.
struct TTipoEstoque {
    int TipoEst = 1;              // 1 medicines, 0 materials (MVESTOQUE.TIPOEST)
    QString Tabela;               // "EstMed" / "EstMat"
    QString TabelaProduto;        // "Medic" / "Material"
    QString Substantivo;          // "Medicamento" / "Material"
    QString Sigla;                // "MED" / "MAT"
    QString ColunaUnidade;        // UMED / UNMEDIDA
    QString ColunaClasse;         // CLASSE / CLASSIF
    QString TabelaClasse;         // CLASS_MED / CLASS_MATERIAL

    static TTipoEstoque Medicamento();
    static TTipoEstoque Material();
    static TTipoEstoque DoTipo(int tipoEst) { return tipoEst == 1 ? Medicamento() : Material(); }
    bool EhMedicamento() const { return TipoEst == 1; }
};

class TAjusteComum {
public:
    TAjusteComum() = delete;

    static int Usuario();                 // code of the logged user
    static QDate DataSessao();            // the server's date read at login
    static QString LoginUsuario();        // login name of the session
    static bool Master();                 // the administrator sees every warehouse
    // The session's warehouse list without its parentheses ("1,2,3").
    static QString ListaAlmoxarifados();
    // " and <coluna> in (warehouses of the user)" for a user other than the
    // administrator (the user code as a bound value appended to params).
    static QString FiltroAlmoxarifado(const QString& coluna, QVariantList& params);
    // Name of the warehouse, or empty when there is none or the user may not
    // see it.
    static QString NomeAlmoxarifado(int codigo, bool* semPermissao = nullptr);
    // "Cidade, segunda-feira , 05 de março de 2024." for the receipts.
    static QString LocalEData();

    // The kind choice of the inventory windows: "Medicam." (0) and "Materias" (1).
    static QGroupBox* GrupoEstoque(QWidget* parent, QButtonGroup*& grupo);
    // The warehouses the user may see (code as item data), none chosen.
    static void CarregaAlmoxarifados(QComboBox* combo);

    // One statement of a save inside its transaction. A failure is told in
    // the system's words (the statement and the engine's text go to the
    // error log), then reaches the caller.
    static int Executa(DbTransaction& tr, const QString& sql, const QVariantList& params);
};
