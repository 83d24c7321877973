/*
 * Shows the shell's message boxes, turns an error caught in a window into a message plus an abort,
 * closes MDI children and moves the keyboard focus. Mensagem carries TFuncaoGeral's own notices
 * and passes the focus on to FocaControleNoForm, which decides whether the control can take it.
 * TrataErro, and FechaJanelasMDI on failure, leave through Abort(), so the caller's next
 * statements do not run. The global dmGeral may still be null here and is tested before its
 * members are read.
 */
#include "UFuncaoGeral.h"

#include "DataSet.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

void TFuncaoGeral::Mensagem(const QString& texto, QWidget* edit)
{
    Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), texto, mbOK);
    if (edit) FocaControleNoForm(edit->window(), edit);
}

void MensagemAviso(const QString& texto, const QString& titulo)
{
    Dialogs::message(TMsgIcon::Warning, titulo, texto, mbOK);
}

bool Confirma(const QString& texto, const QString& titulo)
{
    return Dialogs::message(TMsgIcon::Question, titulo, texto, mbYes | mbNo) == mbYes;
}

// The answer is inverted: true means the user chose No and the caller must stop the deletion.
bool TFuncaoGeral::CancelaExclusao()
{
    return Dialogs::message(TMsgIcon::None, TdmGeral::TituloSistema(),
                            QStringLiteral("Deseja realmente excluir o registro?"), mbYes | mbNo)
        == mbNo;
}

// A null dataset counts as empty. The notice is shown here, so the caller only has to leave on
// true.
bool TFuncaoGeral::NadaParaExcluir(TClientDataSet* ds)
{
    if (ds && !ds->IsEmpty()) return false;
    Mensagem(QStringLiteral("Nenhum registro para excluir."));
    return true;
}

void TFuncaoGeral::TrataErro(const QString& tela, const QString& erro)
{
    const QString lower = erro.toLower();
    if (lower.contains(QLatin1String("a component named")) && lower.contains(QLatin1String("already exists"))) {
        Mensagem(QStringLiteral("O relatório ") + tela + QStringLiteral(" já está sendo gerado.\r\n")
                 + QStringLiteral("Clique em OK para continuar a geração do relatório."));
        Abort();
    }
    // The raw error text is shown only under a debugger, on a developer machine or to the master
    // user; other users get the generic notice.
    if (DebuggerAtivo() || (dmGeral && dmGeral->MaquinaDesenvolvedor) || UsuarioMaster())
        Mensagem(QStringLiteral("Tela.: ") + tela + QStringLiteral("\r\n") + erro);
    else
        Mensagem(QStringLiteral("Ocorreu um erro, contatar o Suporte Técnico"));
    Abort();
}

QString TFuncaoGeral::TituloDoProduto(int codigo)
{
    // Only this product's code is ever selected; others fall back to it.
    Q_UNUSED(codigo);
    return QStringLiteral("Morvexa");
}

void TFuncaoGeral::DefineTituloSistema()
{
    if (dmGeral) dmGeral->SetTituloSistema(TituloDoProduto(dmGeral->CodigoProduto));
}

QString TFuncaoGeral::VersaoArquivo() { return QStringLiteral(MORVEXA_VERSION); }

bool TFuncaoGeral::DebuggerAtivo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // The prefix has 10 characters, so "TracerPid:\t4242" leaves 4242 after trimming; Linux
        // reports 0 when no process is tracing this one.
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed().toInt() != 0;
    }
    return false;
}

bool TFuncaoGeral::UsuarioMaster() { return dmGeral && dmGeral->CodigoUsuario == QLatin1String("1"); }

void FechaJanelasMDI(QMdiArea* area)
{
    if (!area) return;
    const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
    // Newest window first. A refusal is thrown so that it shares the error path below, and the
    // abort leaves the older windows open.
    for (int i = int(children.size()) - 1; i >= 0; --i) {
        try {
            if (!children[i]->close()) throw std::runtime_error("A janela recusou o fechamento");
        } catch (const std::exception& e) {
            Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                             QStringLiteral("Não foi possível fechar as aplicações\r\nErro:")
                                 + QString::fromUtf8(e.what()));
            Abort();
        }
    }
}

void FocaControleNoForm(QWidget* form, QWidget* controle, QWidget* aba)
{
    // The page is switched before the visibility tests, since a control on a hidden page would
    // fail isVisibleTo.
    if (aba) {
        for (QWidget* p = aba->parentWidget(); p; p = p->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(p)) {
                stack->setCurrentWidget(aba);
                break;
            }
        }
    }
    if (!controle || !form) return;
    if (!form->isVisible() || !controle->isEnabled() || controle->focusPolicy() == Qt::NoFocus) return;
    if (!controle->isVisibleTo(form)) return;
    controle->setFocus(Qt::OtherFocusReason);
}

void FocaControle(QWidget* controle, QWidget* aba)
{
    if (controle) FocaControleNoForm(controle->window(), controle, aba);
}

void FocaSeNenhumAtivo(QWidget* form, QWidget* controle, QWidget* aba)
{
    if (!form) return;
    QWidget* f = form->focusWidget();
    // Keeps a focus already inside the form; the form is not its own ancestor, so focus on the
    // form itself counts as none.
    if (f && form->isAncestorOf(f)) return;
    FocaControleNoForm(form, controle, aba);
}
