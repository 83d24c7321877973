// Base form of almost every window: wiring of its datasets and edits when
// shown, the keys F2 F4 F5 Esc Enter, the save-before-leaving hook, the
// change audit of the main database and the error records (Erros.txt).
//
// The window is a QWidget that lives in a QMdiSubWindow (fsMDIChild) or on
// its own (fsNormal). Its "components" are its child QObjects: client
// datasets (a TClientDataSet plays the SQL dataset and the provider too)
// and widgets. A widget's Tag is its dynamic property "Tag"; a mask edit is
// any object with a QString property "EditMask" (the mask in the
// platform's notation, e.g. "!99/99/9999;1;_").
#pragma once

#include "DataSet.h"

#include <QPointer>
#include <QWidget>

#include <exception>

class QKeyEvent;
class TdmConexao;

class TfrmCustomBase : public QWidget {
    Q_OBJECT
public:
    enum TFormStyle { fsNormal, fsMDIChild, fsStayOnTop };
    enum TPosition { poDesigned, poScreenCenter };
    enum TCloseAction { caNone, caHide, caFree, caMinimize };
    enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
    struct TCriaSimples {};

    // Create: the design settings, then the position rule (applied again at
    // the first showing, after a derived window set its own position).
    explicit TfrmCustomBase(QWidget* parent = nullptr);
    // CreateSimples: the design settings only, no position rule.
    explicit TfrmCustomBase(TCriaSimples, QWidget* parent = nullptr);
    ~TfrmCustomBase() override;

    // Design settings.
    TFormStyle FormStyle = fsMDIChild;
    TPosition Position = poScreenCenter;
    int BorderIcons = biSystemMenu | biMinimize;
    bool KeyPreview = true;

    // Text the edit last entered held when it got the focus.
    QString ValorAnterior;
    TdmConexao* ModuloConexao = nullptr;

    // Save-before-leaving hook. Base: true when any client dataset of the
    // form has changes not applied. Windows that edit data override it and
    // answer whether they may go on: true when saved, nothing to save or the
    // user declined; false when a check stopped the save (its message shown,
    // the record kept on screen). A window's own save that wants the base's
    // answer asks AlteracoesPendentes, not the base's SalvaPendencias.
    virtual bool SalvaPendencias(bool Pergunta);
    // The save before the window leaves its record or closes (navigation,
    // close): SalvaPendencias asking, then false only when the window's own
    // save refused with its data still being typed; the caller then stays
    // where it is. The base's answer (a window with no save of its own) never
    // stops the caller.
    bool SalvaAntesDeSair();
    virtual void GuardaValorAnterior(QObject* Sender);

    // The main connection of the connection data module.
    DbConnection* Conexao() const;
    // Delete key on a lookup combo box or check box clears it.
    void LimpaControle(int Key, QWidget* Controle);

    // Audit of one applied record in LOGAR/LOGARITEM of the main database;
    // runs inside the apply transaction, so it commits with the save.
    void GravaLogAlteracao(TClientDataSet& DataSet, DbTransaction& Transacao, const TDeltaRecord& Delta);
    // Reconcile-error handler of the form's client datasets.
    void ErroReconciliacao(TClientDataSet& DataSet, const DbError& Erro, TUpdateKind Tipo, const TDeltaRecord& Delta);
    // Post-error report (not bound to any event).
    void ErroGravacao(TClientDataSet& DataSet, const std::exception& Erro);
    // Appends one report to Erros.txt in the workstation's log folder.
    static void RegistraErro(const QString& Texto, const std::exception* Erro = nullptr);
    static QString ArquivoErros();

    // Windows of the screen: base forms in creation order, then the other
    // top-level windows.
    static QList<QWidget*> FormsDaTela();

    // Event handlers (a derived window's own handler calls these first).
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void FormClose(QObject* Sender, TCloseAction& Action);

    // The control that has (or will get) the focus inside the form.
    QWidget* ControleAtivo() const;

protected:
    // True when any client dataset of the form has changes not applied.
    bool AlteracoesPendentes() const;
    void RegraPosicao();
    // Closes the window: its MDI frame when it has one.
    void fechaJanela();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TFiltroTeclasForm;
    void configuraDesenho();
    bool trataTecla(QWidget* receptor, QKeyEvent* event);
    void reabreDataSets();
    void moveParaProximo(QWidget* atual);

    bool m_regraPosicao = true;
    bool m_jaMostrado = false;
    bool m_respostaDaBase = false;   // the last SalvaPendencias was the base's own
};
