// What the small registers of the pharmacy share beyond the register base:
// the window's own entry in the form registry kept current while it works
// (several registers may be open at once), caption rows added under the code
// and name, and the deletion guards that refuse a code still in use.
#pragma once

#include "UBase_Cad.h"

#include <QList>
#include <QString>

class QGridLayout;

// One table and column that may still name the code being deleted, and the
// message shown when it does.
struct TGuardaExclusao {
    QString Tabela;
    QString Campo;
    QString Mensagem;
};

// Walks the guards in order; the first table that holds the code shows its
// message and answers true. The code goes as a bound parameter.
bool CodigoEmUso(const QList<TGuardaExclusao>& guardas, const QVariant& codigo);

class TfrmCadFarmacia : public TfrmBase_Cad {
    Q_OBJECT
public:
    // The registry entry of the window: table, key, required name field and user field.
    TfrmCadFarmacia(const QString& tabela, const QString& chave, const QString& campoNome,
                    const QString& campoUsuario, QWidget* parent = nullptr);

    void FormShow(QObject* Sender) override;
    void NovoRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void spbtnPesqCodClick() override;
    void btnCancelarClick() override;
    void btnGravarClick() override;
    void btnExcluirClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // This window's entry becomes the current one (the next code and the key
    // of the base come from it).
    void Ativa();
    // The class name under which the window is registered.
    QString Classe() const;
    // Adds a row under the ones already laid out: the caption (buddy of the
    // first control) and the controls side by side.
    void AdicionaLinha(const QString& rotulo, std::initializer_list<QWidget*> controles, QLabel** label = nullptr);
    QGridLayout* Grade() const;
    // The base save: the record applied, a key taken meanwhile moved to the next one.
    bool GravaRegistro(bool Pergunta);
    // Deletes the current record (applied at once) and starts a new one.
    void ExcluiRegistro();
    // The search of the code button: the chosen key located, or a new record.
    void LocalizaOuNovo(const QString& chave);

    QString m_tabela, m_chave, m_campoNome, m_campoUsuario;
};

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class TFieldDataLink;

// A titled group of choices bound to one field: each button writes its value
// into the field, and the field's value checks its button (none for another value).
class TGrupoOpcoes : public QObject {
    Q_OBJECT
public:
    TGrupoOpcoes(QWidget* parent, const QString& nome, const QString& titulo,
                 const QList<QPair<QString, QString>>& opcoes, TClientDataSet* ds, const QString& campo);
    QGroupBox* Caixa;
    QList<QRadioButton*> Botoes;
    QStringList Valores;
    // The value of the checked button; empty when none.
    QString Valor() const;
    void Marca(const QString& valor);

private:
    void mostra();
    QButtonGroup* m_grupo;
    TFieldDataLink* m_link;
};
